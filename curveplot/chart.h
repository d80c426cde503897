// What a chart shows, whether on the screen or in its SVG picture: up to four curves, the pump
// with its operating points on the first curve's required head, and the round scales of both axes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart_scale.h"
#include "hydraulics/pump.h"
#include "plot_curve.h"
#include "pump_choice.h"

namespace curveplot {

// The most curves one chart shows.
inline constexpr int kMostCurves = 4;

// The most ticks of the flow axis and of the head axis (the screen's 73 columns and 19 rows leave
// room for the labels of so many).
inline constexpr int kFlowTicks = 10;
inline constexpr int kHeadTicks = 8;

struct Chart {
  std::vector<PlotCurve> curves;  // 1 ... 4; the first is the one set against the pump
  std::optional<PumpChoice> pumpChoice;
  std::optional<hydraulics::PumpCurve> pump;
  std::optional<hydraulics::OperatingPoints> operating;  // present with a pump
  AxisScale flow;                                        // Q, l/s
  AxisScale head;                                        // H, m
};

// The chart of the curves (1 ... 4, each of at least 2 rows) and, when given, the pump: its
// operating points on the first curve's required head, and scales that hold every row's flow rate,
// every Hpotr (and Hrasp of a curve that has it), and the pump's heads over its domain and at its
// points.
Chart makeChart(std::vector<PlotCurve> curves, std::optional<PumpChoice> choice = std::nullopt,
                std::optional<hydraulics::PumpCurve> pump = std::nullopt);

// The value of the piecewise-linear line through the rows at flow rate Q (Q inside the rows'
// range; held at the end rows outside it), of Hpotr or of Hrasp.
double curveHeadAt(const PlotCurve& curve, double Q, bool available);

// The texts of a chart (UTF-8), shared by the screen and the picture.

// The pump: "Насос: по 5 точкам" or "Насос: H = 70 - 0.05 Q - 0.25 Q², R² = 0.9987" (the
// coefficients to 4 significant digits; a term of less than 1e-9 of the largest head over the
// domain left out), with ", 2 последовательно" or ", 3 параллельно" for combined pumps; "" without
// a pump.
std::string pumpText(const Chart& chart);

// The operating points of the chart, one text each ("Q = 8.811 л/с, H = 49.51 м"); empty
// without a pump or when there is none.
std::vector<std::string> operatingPointTexts(const Chart& chart);

// The line about the operating points: "Рабочая точка: Q = 8.811 л/с, H = 49.51 м", "Рабочие
// точки: ...; ...", or, when the curves do not cross, which lies above and over which flow range
// ("Нет пересечения: кривая насоса ниже кривой HPTSUM.BAS при Q 0 ... 10 л/с"); "" without a pump.
std::string operatingLine(const Chart& chart);

// The same in plain English for standard error of the script mode, when there is no operating
// point ("no operating point: the pump curve lies below the required-head curve of HPTSUM.BAS over
// the whole common flow range 0 ... 10 l/s (a static head above the pump's shut-off head, for
// example)"); "" when there is one or no pump.
std::string noOperatingPointEnglish(const Chart& chart);

}  // namespace curveplot

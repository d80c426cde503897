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
// operating points on the first curve's meeting head (its required head, or the available head of
// a converging connection, which holds no other) over the rows that hold the curve, and scales
// that hold every row's flow rate, every head of the columns that hold the curve, and the pump's
// heads over its domain and at its points.
Chart makeChart(std::vector<PlotCurve> curves, std::optional<PumpChoice> choice = std::nullopt,
                std::optional<hydraulics::PumpCurve> pump = std::nullopt);

// The value of the piecewise-linear line through the rows at flow rate Q (Q inside the rows'
// range; held at the end rows outside it), of Hpotr or of Hrasp.
double curveHeadAt(const PlotCurve& curve, double Q, bool available);

// The texts of a chart (UTF-8), shared by the screen and the picture.

// The name that tells curve k apart in the legends: the file's name, or the file as given where
// another curve of the chart has the same name ("run1/HPTSUM.BAS" beside "run2/HPTSUM.BAS").
std::string legendName(const Chart& chart, std::size_t k);

// Where a curve ends before its file's last row, short for the screen's legend ("до 8 л/с") and
// whole for the picture's legend and the screen without a pump ("вычислена до Q = 8 л/с; строки
// 18 ... 21 (8.5 ... 10 л/с) за концом кривой участка 2"); "" for a curve that holds all its rows.
std::string curveEndShort(const PlotCurve& curve);
std::string curveEndText(const PlotCurve& curve);
// The screen's line of where the first curve ends, shown without a pump: "Кривая HPTSUM.BAS до 8
// л/с: строки 18 ... 21 за концом кривой участка 2"; "" for a curve that holds all its rows.
std::string curveEndLine(const Chart& chart);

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
// ("Нет пересечения: кривая насоса ниже кривой HPTSUM.BAS при Q 0 ... 10 л/с"); where the first
// curve ends early and the crossing would lie beyond its end, "Нет рабочей точки в вычисленной
// части: кривая HPTSUM.BAS вычислена до 8 л/с"; "" without a pump.
std::string operatingLine(const Chart& chart);

// The same in plain English for standard error, when there is no operating point ("no operating
// point: the pump curve lies below the required-head curve of HPTSUM.BAS over the whole common
// flow range 0 ... 10 l/s (a static head above the pump's shut-off head, for example)"; "no
// operating point within the computed range (the curve ends at 8 l/s): ..."); "" when there is one
// or no pump.
std::string noOperatingPointEnglish(const Chart& chart);

// Where the pump's heads at the first curve's flow rates are lost in rounding (its points lie so
// far apart that no crossing could be told from rounding noise), why the pump cannot be set
// against the curve, naming the flow ranges; "" for a pump that can (or no pump). The script mode
// refuses such a pump, the dialogue asks for another.
std::string unusablePumpEnglish(const Chart& chart);

// Where the first curve ends early, the pump reaches past its end and lies above it there: "the
// pump lies above the curve of HPTSUM.BAS where the curve ends (8 l/s): a further operating point
// may lie beyond the computed range"; "" otherwise (or when no operating point was found, which
// noOperatingPointEnglish explains).
std::string beyondTheEndEnglish(const Chart& chart);

}  // namespace curveplot

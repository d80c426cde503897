// The chart on the 25 x 80 text screen: the curves drawn with the half-block characters of CP866
// (each cell holds an upper and a lower half, so the 19 rows of the plot give 38 positions of
// head), the axes with their round ticks and labels, the legend, the pump's line and the operating
// points, and the cursor on a row of the first curve with that row's values on the status row.
// A pure function from the chart and the cursor to the cells: no console is needed to make it.
//
//   row 1       "H, м" and the legend: each file's name in its curve's colour (and where it ends)
//   rows 2-20   the plot, columns 8 ... 80; the head axis in column 7, its labels in 1 ... 6
//   row 21      the flow axis
//   row 22      "Q,л/с" and the flow labels
//   row 23      the pump (its colour; "Q^2" and "R^2", CP866 having no '²'), row 24 the
//               operating points (white; without a pump, where the first curve ends early), row
//               25 the cursor's row
#pragma once

#include <array>

#include "chart.h"
#include "screen/screen.h"

namespace curveplot {

// The layout of the chart on the screen.
inline constexpr int kPlotTop = 2;
inline constexpr int kPlotBottom = 20;
inline constexpr int kPlotLeft = 8;
inline constexpr int kPlotRight = 80;
inline constexpr int kPlotColumns = kPlotRight - kPlotLeft + 1;         // 73
inline constexpr int kPlotHalfRows = 2 * (kPlotBottom - kPlotTop + 1);  // 38
inline constexpr int kHeadAxisColumn = 7;
inline constexpr int kFlowAxisRow = 21;
inline constexpr int kFlowLabelRow = 22;
inline constexpr int kPumpRow = 23;
inline constexpr int kOperatingRow = 24;
inline constexpr int kStatusRow = 25;

// The colours (PC colour numbers): the curves in the order chosen, the pump, the operating points,
// the axes and labels, and the grid's dots.
inline constexpr int kCurveColours[kMostCurves] = {11, 10, 13, 12};
inline constexpr int kPumpColour = 14;
inline constexpr int kOperatingColour = 15;
inline constexpr int kAxisColour = 7;
inline constexpr int kGridColour = 8;
// The background of the cell under the cursor.
inline constexpr int kCursorBackground = 7;

struct ChartScreen {
  std::array<std::array<console::Cell, 80>, 25> cells{};
  int cursorRow = 1;  // where the terminal's cursor stands: on the cursor's point
  int cursorCol = 1;
};

// The screen of the chart with the cursor on row `cursor` (1 ... rows) of the first curve, taken
// into that range. Drawing order, the later over the earlier: grid dots and axes, the available
// head of each curve (every other column, the last curve first), the required head of each curve
// (solid, the last curve first), the pump's line, the operating points ('■', white), the cursor's
// cell (light grey background). A cell whose two halves belong to two colours shows the upper
// half's colour on the lower half's as background.
ChartScreen chartScreen(const Chart& chart, int cursor);

// The status row's text (UTF-8) for row i (1 ... rows) of the curve: "Точка 11: Q=5.0000
// Hw=4.8869 Hпотр=25.0806 Hрасп=36.0815", the row's number in its file and the values with four
// decimals as in the curve files; the heads only of the columns that hold the curve, and "конец
// кривой" after the last computed row of a curve that ends early.
std::string cursorStatus(const PlotCurve& curve, int i);

}  // namespace curveplot

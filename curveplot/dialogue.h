// The dialogue of curveplot, screen by screen: the list of the curve files of the folder and the
// choice of up to four, the pump (none, typed points or a point file; the line or the fitted
// quadratic; one to three pumps in series or in parallel), and the chart with its cursor.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart.h"
#include "screen/console.h"

namespace curveplot {

// The most curve files one page of the list shows.
inline constexpr int kFilesPerPage = 16;

// The curve numbers of an answer to the choice of curves: 1 ... 4 whole numbers in 1 ... count,
// separated by blanks or commas, none twice; std::nullopt for anything else.
std::optional<std::vector<int>> parseChoice(const std::string& cp866Answer, int count);

// The chart on the screen until Enter or Esc (or the end of input): Left and Right move the
// cursor one row of the first curve, Up and Down five. Starts on row 1.
void showChart(console::Console& con, const Chart& chart);

}  // namespace curveplot

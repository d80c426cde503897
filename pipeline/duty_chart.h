// The chart of a duty run for the report: the pipeline's required-head curve over its computed
// rows, the pump set's head curve over its points' range with the maker's points marked, where
// the curve's computed range ends, and the operating points (on the curve, filled; on the model,
// a ring), with their axes, grid and legend. An SVG drawn by the report itself, as text: a pure
// function of the run.
#pragma once

#include <string>

#include "duty_run.h"

namespace pipeline {

// The colours the chart draws in: the pipeline's curve, the pump, the operating points, the part
// beyond the curve's computed range.
inline constexpr const char* kChartCurveColour = "#0080a0";
inline constexpr const char* kChartPumpColour = "#d08000";
inline constexpr const char* kChartPointColour = "#000000";
inline constexpr const char* kChartBeyondColour = "#eeeeee";

// The SVG element of the chart (UTF-8, no XML declaration: it stands inside an HTML page), 720
// user units wide and as high as its legend needs, scaled to the width of its box.
std::string dutyChartSvg(const DutyRun& run);

// The step of an axis's ticks: 1, 2 or 5 times a power of ten, so that `span` holds about `ticks`
// of them.
double tickStep(double span, int ticks);

}  // namespace pipeline

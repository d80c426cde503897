// The scales of a head curve chart: round tick steps for the flow axis and the head axis, the
// position of a value along an axis of character cells (or half-cells, for the vertical axis drawn
// with half-block characters) and the text of a tick label, as the chart of curveplot draws them on
// the screen and in its picture. Pure arithmetic: no console.
#pragma once

#include <string>

namespace curveplot {

// An axis from min to max with ticks at every multiple of step between them (both ends included);
// decimals is the count of digits after the point that the tick labels need.
struct AxisScale {
  double min = 0;
  double max = 1;
  double step = 1;
  int decimals = 0;
};

// The axis for data from lo to hi (taken in either order) with at most maxTicks ticks (at least
// 2, or 3 for data on both sides of 0, which is then a tick too; fewer is taken as that). The step
// is the smallest of 1, 2 or 5 × 10^k that needs no more ticks; min is the largest multiple of it
// at or below lo, max the smallest at or above hi. An axis reaches 0 from the side of its data: it
// starts at 0 when lo ≥ 0 and ends at 0 when hi ≤ 0, so the flow axis and the head axis of a chart
// start at 0 whenever all their values are ≥ 0. Values within ±1e-300 of 0 count as 0; data all at
// 0, not finite or beyond ±1e300 give the axis 0 ... 1. min, max and step are the nearest doubles
// to their decimal values (0.3, not 3 × 0.1); decimals is the step's count of decimal places
// (0.05: 2, 0.5: 1, 10: 0).
AxisScale axisScale(double lo, double hi, int maxTicks);

// The count of ticks on the axis: (max − min) / step + 1, rounded to the nearest; 1 for a step
// that is not a positive number or a count beyond 10^6.
int tickCount(const AxisScale& scale);

// Tick i of the axis (0 at min ... tickCount − 1 at max): min + i · step, rounded to the scale's
// decimals so that it is the nearest double to its decimal value.
double tickValue(const AxisScale& scale, int i);

// The position of value along an axis of `cells` positions numbered from 0 at scale.min to
// cells − 1 at scale.max (a column from the left, or a row or half-row counted from the bottom:
// a vertical axis of r rows drawn in half-blocks has 2·r positions). The exact position
// (value − min) / (max − min) · (cells − 1) is rounded to the nearest, halves up, and kept inside
// 0 ... cells − 1; a value that is not a number, fewer than 2 cells or a scale with max ≤ min give
// 0.
int cellOf(double value, const AxisScale& scale, int cells);

// The value at the centre of a position of cellOf's axis: min + cell · (max − min) / (cells − 1),
// the inverse of cellOf for the positions 0 ... cells − 1; scale.min for fewer than 2 cells.
double valueOfCell(int cell, const AxisScale& scale, int cells);

// The label of a tick value with `decimals` digits after the point (0 ... 17; fewer or more are
// taken as the nearest bound), rounded to the nearest: ASCII digits, '-' for a negative value and
// '.' as the point, never "-0". A value that is not finite gives "?".
std::string tickLabel(double value, int decimals);

}  // namespace curveplot

// The round scales of a head curve chart, the positions of values along its axes and the text of
// its tick labels.
#include "chart_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace curveplot {
namespace {

// 10^j for j ≥ 0, exact up to 10^22.
double powerOfTen(int j) {
  static constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  return j <= 22 ? kExact[j] : std::pow(10.0, j);
}

// The nearest double to the decimal n × 10^k (n a whole number): one rounding only.
double decimal(double n, int k) { return k >= 0 ? n * powerOfTen(k) : n / powerOfTen(-k); }

// floor(x) and ceil(x), with x within a relative 1e-9 of a whole number taken as that number, so
// that 0.3 / 0.1 counts as 3 whichever way its rounding fell.
double wholeNear(double x) {
  const double r = std::round(x);
  return std::abs(x - r) <= 1e-9 * std::max(1.0, std::abs(x)) ? r : x;
}
double floorOf(double x) { return std::floor(wholeNear(x)); }
double ceilOf(double x) { return std::ceil(wholeNear(x)); }

}  // namespace

AxisScale axisScale(double lo, double hi, int maxTicks) {
  const auto usable = [](double v) { return std::isfinite(v) && std::abs(v) <= 1e300; };
  if (!usable(lo) || !usable(hi)) lo = hi = 0;
  if (std::abs(lo) < 1e-300) lo = 0;
  if (std::abs(hi) < 1e-300) hi = 0;
  if (lo > hi) std::swap(lo, hi);
  if (lo >= 0) lo = 0;
  if (hi <= 0) hi = 0;
  if (lo == hi) hi = 1;
  // Data on both sides of 0 have 0 as a tick between min and max.
  const int ticks = std::max(lo < 0 && hi > 0 ? 3 : 2, maxTicks);

  // The steps in ascending order from a decade below the even division of the range.
  const double even = hi / (ticks - 1) - lo / (ticks - 1);
  int k = static_cast<int>(std::floor(std::log10(even))) - 1;
  // A step of at least the largest magnitude needs 2 ticks, or 3 about 0, so the search ends
  // within a few decades; the bound only guards the loop.
  for (const int last = k + 700; k < last; ++k) {
    for (const double m : {1.0, 2.0, 5.0}) {
      const double step = decimal(m, k);
      const double nMin = floorOf(lo / step);
      const double nMax = ceilOf(hi / step);
      if (nMax - nMin + 1 <= ticks) {
        return {decimal(nMin * m, k), decimal(nMax * m, k), step, std::max(0, -k)};
      }
    }
  }
  return {lo, hi, hi - lo, 0};
}

int tickCount(const AxisScale& scale) {
  const double steps = std::round((scale.max - scale.min) / scale.step);
  if (!(scale.step > 0) || !(steps >= 0 && steps < 1e6)) return 1;
  return static_cast<int>(steps) + 1;
}

double tickValue(const AxisScale& scale, int i) {
  const double v = scale.min + i * scale.step;
  if (scale.decimals <= 0) return v;
  const double p = powerOfTen(scale.decimals);
  return std::round(v * p) / p;
}

int cellOf(double value, const AxisScale& scale, int cells) {
  if (std::isnan(value) || cells < 2 || !(scale.max > scale.min)) return 0;
  const double p = (value - scale.min) / (scale.max - scale.min) * (cells - 1);
  if (!(p > 0)) return 0;
  if (p >= cells - 1) return cells - 1;
  return static_cast<int>(std::floor(p + 0.5));
}

double valueOfCell(int cell, const AxisScale& scale, int cells) {
  if (cells < 2) return scale.min;
  return scale.min + cell * (scale.max - scale.min) / (cells - 1);
}

std::string tickLabel(double value, int decimals) {
  if (!std::isfinite(value)) return "?";
  char text[400];  // the longest fixed form: 309 digits, a sign, a point and 17 decimals
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed,
                                       std::clamp(decimals, 0, 17));
  if (ec != std::errc()) return "?";
  std::string label(text, end);
  if (label.front() == '-' && label.find_first_not_of("-0.") == std::string::npos) {
    label.erase(0, 1);
  }
  return label;
}

}  // namespace curveplot

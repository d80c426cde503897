// The curves as their files hold them.
#include "datafiles/stored_curve.h"

#include <cmath>

#include "curve_rows.h"
#include "numbers/fault.h"
#include "numbers/numform.h"

namespace datafiles {

namespace {

// The fields the values go through when the texts are made (the widths do not change a value:
// a field that does not keep its leading blank is written wider, with the same decimals).
constexpr char kRowPattern[] = "#######.####";
constexpr char kElevationPattern[] = "#####.##";

float throughText(const char* pattern, float value) {
  return numbers::toReal(numbers::parseNumber(numbers::formatFieldForFile(pattern, value)));
}

// The value rounded half up in magnitude to `places` decimals (scale = 10^places) and read back.
// The field rounds the value's 16-digit decimal; below 10^9 that decimal holds every digit down
// to the fourth decimal and beyond, and no float lies so near a half of the last place that the
// 16-digit rounding could move it across (a float is a binary fraction of at most 24 bits: its
// distance from such a half is at least 2^-38 of its magnitude, unless it is that half itself,
// which the 16 digits keep exactly). So the exact float times the
// scale (exact in extended precision: 24 bits times at most 14), plus a half, floored, is the
// rounded decimal's last place; divided by the scale it is the extended value nearest to that
// decimal, which is what the reader's conversion gives; then single precision, as the reader
// stores it.
float rounded(float value, long double scale, const char* pattern) {
  const long double magnitude = std::fabs(static_cast<long double>(value));
  if (!(magnitude < 1e9L)) return throughText(pattern, value);
  const long double last = std::floor(magnitude * scale + 0.5L);
  const long double back = last / scale;
  return static_cast<float>(value < 0 ? -back : back);
}

}  // namespace

float storedFourDecimals(float value) { return rounded(value, 10000.0L, kRowPattern); }

float storedTwoDecimals(float value) { return rounded(value, 100.0L, kElevationPattern); }

Curve storedCurve(const Curve& curve, CurveFileKind kind) {
  Curve c = curve;
  storeRows(c);
  if (kind == CurveFileKind::kSegmentCurve) {
    c.Z1 = storedTwoDecimals(c.Z1);
    c.Z2 = storedTwoDecimals(c.Z2);
  } else {
    c.Z1 = 0;
    c.Z2 = 0;
  }
  return c;
}

}  // namespace datafiles

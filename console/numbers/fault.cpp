// Checked arithmetic of the programs' formulas.
#include "numbers/fault.h"

#include <cfloat>
#include <cmath>
#include <string>

namespace console {

Fault::Fault(int code, int location)
    : std::runtime_error("Error " + std::to_string(code) +
                         " at pgm-ctr: " + std::to_string(location)),
      code_(code),
      location_(location) {}

void raise(int code, Where where) { throw Fault(code, static_cast<int>(where.line())); }

float toReal(long double value, Where where) {
  // NaN compares false with everything, so it would slip past the range test below.
  if (std::isnan(value)) raise(kIllegalCall, where);
  if (std::fabs(value) > static_cast<long double>(FLT_MAX)) {
    // Values just above FLT_MAX that still round down to it are representable.
    const float rounded = static_cast<float>(value);
    // The cast rounds to nearest, so only values at least half a step above FLT_MAX become
    // infinite.
    if (std::isinf(rounded)) raise(kOverflow, where);
    return rounded;
  }
  return static_cast<float>(value);
}

std::int16_t toInt(long double value, Where where) {
  if (std::isnan(value)) raise(kIllegalCall, where);
  // 2.5 gives 2 and 3.5 gives 4.
  const long double r = std::nearbyint(value);  // default rounding mode: halves to even
  // Tested after rounding: 32767.4 passes as 32767, while 32767.5 becomes 32768 and raises.
  if (r < -32768.0L || r > 32767.0L) raise(kOverflow, where);
  return static_cast<std::int16_t>(r);
}

long double div(long double a, long double b, Where where) {
  if (b == 0) raise(kDivisionByZero, where);
  return a / b;
}

long double power(long double base, long double exponent, Where where) {
  // -2 to the power 3 passes and gives -8; -2 to the power 0.5 raises.
  if (base < 0 && exponent != std::trunc(exponent)) raise(kIllegalCall, where);
  if (base == 0 && exponent < 0) raise(kDivisionByZero, where);
  const long double r = std::pow(base, exponent);
  // Catches only long double overflow; 10 to the power 40 passes here and raises in toReal.
  if (std::isinf(r)) raise(kOverflow, where);
  return r;
}

}  // namespace console

// Checked arithmetic of the programs' formulas, and the marks of the statements that raise faults.
#include "numbers/fault.h"

#include <cfloat>
#include <cmath>

#include "numbers/numform.h"

namespace numbers {

// Keeps only the address of the site, so the site must outlive the fault. The what() text has
// single blanks, unlike fatalReportLine().
Fault::Fault(int code, const Site& site, std::string detail)
    : std::runtime_error("Error " + std::to_string(code) +
                         " at pgm-ctr: " + std::to_string(site.number)),
      code_(code),
      site_(&site),
      detail_(std::move(detail)) {}

std::string fatalReportLine(const Fault& fault) {
  // numberForm() brings its own blank on each side, hence the two blanks after the code.
  return "Error" + numberForm(fault.code()) + " at pgm-ctr:" + numberForm(fault.location());
}

void raiseFault(int code, std::string detail) {
  throw Fault(code, currentSite(), std::move(detail));
}

float toRealChecked(long double value) {
  // Must come first: comparisons with NaN are false, so it would slip past the range test.
  if (std::isnan(value)) raiseFault(kIllegalCall, "a result that is not a number");
  if (std::fabs(value) > static_cast<long double>(FLT_MAX)) {
    // Values just above FLT_MAX that still round down to it are representable.
    const float rounded = static_cast<float>(value);
    // 3.4028235e38 rounds down to FLT_MAX and passes; 1e39 becomes infinite and raises.
    if (std::isinf(rounded)) raiseFault(kOverflow, "a result beyond the single-precision range");
    return rounded;
  }
  return static_cast<float>(value);
}

std::int16_t toInt(long double value) {
  if (std::isnan(value)) raiseFault(kIllegalCall, "a result that is not a number");
  const long double r = std::nearbyint(value);  // default rounding mode: halves to even
  // Tested after rounding: 32767.4 fits, 32767.5 becomes 32768 and raises, -32768.5 becomes -32768
  // and fits.
  if (r < -32768.0L || r > 32767.0L)
    raiseFault(kOverflow, "a whole number outside -32768 ... 32767");
  return static_cast<std::int16_t>(r);
}

void raiseDivisionByZero() { raiseFault(kDivisionByZero); }

long double checkedPower(long double base, long double exponent) {
  if (base < 0 && exponent != std::trunc(exponent))
    raiseFault(kIllegalCall, "a fractional power of a negative number");
  // Caught before std::pow, whose infinite result would be reported as overflow instead.
  if (base == 0 && exponent < 0) raiseFault(kDivisionByZero, "a negative power of zero");
  const long double r = std::pow(base, exponent);
  // The limit here is that of long double; 1e39 passes and is refused only by toReal().
  if (std::isinf(r)) raiseFault(kOverflow, "a result beyond the real range");
  return r;
}

std::string indexDetail(int index, int low, int high) {
  return "index " + std::to_string(index) + " outside " + std::to_string(low) + " ... " +
         std::to_string(high);
}

}  // namespace numbers

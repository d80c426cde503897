// Faults that end a program through the fatal error report, and the checked arithmetic and
// tables that raise them. A fault carries the error code shown in the report and a stable number
// for the failing statement (the source line of the statement that raised it).
#pragma once

#include <cstdint>
#include <source_location>
#include <stdexcept>

namespace console {

#if defined(__cpp_lib_source_location)
using Where = std::source_location;
#else
// The location of a call where the standard library has no std::source_location (clang 14 with
// libstdc++, the fuzzing build): the line of the call site, taken the same way, as a default
// argument evaluated where the call stands.
struct Where {
  static constexpr Where current(unsigned line = __builtin_LINE()) { return Where{line}; }
  constexpr unsigned line() const { return line_; }
  unsigned line_ = 0;
};
#endif

// Error codes of the fatal error report.
enum ErrorCode : int {
  kIllegalCall = 5,  // argument out of range, invalid arithmetic operation
  kOverflow = 6,     // result beyond the real range, integer outside -32768 ... 32767
  kSubscript = 9,    // table index outside its bounds
  kDivisionByZero = 11,
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kBadFileMode = 54,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kFileAccess = 75,  // a file that cannot be created
};

// The one exception type of the fatal error report. Only a program's top level catches it.
class Fault : public std::runtime_error {
 public:
  Fault(int code, int location);
  int code() const { return code_; }
  int location() const { return location_; }

 private:
  int code_;
  int location_;
};

[[noreturn]] void raise(int code, Where where = Where::current());

// The value of an expression stored into a real variable: rounded to single precision; a result
// beyond the single-precision range is code 6, an invalid result (NaN) code 5.
float toReal(long double value, Where where = Where::current());

// A value stored into a 16-bit integer variable: rounded to the nearest whole number, halves to
// the even neighbour; outside -32768 ... 32767 is code 6.
std::int16_t toInt(long double value, Where where = Where::current());

// a / b; any division by zero is code 11 (0 / 0 included: the programs treat it as the division
// by zero that it is, never as a value).
long double div(long double a, long double b, Where where = Where::current());

// base ^ exponent for a real exponent; a negative base with a fractional exponent is code 5, zero
// to a negative power code 11.
long double power(long double base, long double exponent, Where where = Where::current());

// A fixed table with index bounds Lo ... Hi, all zero at start; an index outside the bounds is
// code 9. Indexed as t(i), so that the failing statement's line is the report's location.
template <typename T, int Lo, int Hi>
class Table {
 public:
  static constexpr int kLow = Lo;
  static constexpr int kHigh = Hi;

  T& operator()(int i, Where where = Where::current()) {
    check(i, where);
    return v_[i - Lo];
  }
  const T& operator()(int i, Where where = Where::current()) const {
    check(i, where);
    return v_[i - Lo];
  }

 private:
  static void check(int i, const Where& where) {
    if (i < Lo || i > Hi) raise(kSubscript, where);
  }
  T v_[Hi - Lo + 1]{};
};

}  // namespace console

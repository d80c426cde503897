// Faults that end a program through the fatal error report, and the checked arithmetic and
// tables that raise them.
//
// A fault carries the error code shown in the report (numbers/error_codes.def) and the site of
// the statement that raised it: a fixed number that each program and library gives to its own
// statements (see Site), so that the report reads the same whatever the layout of the source. The
// statement being executed is marked with an At; every check below raises at the innermost mark.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "numbers/error_codes.h"

namespace numbers {

// A statement that can raise a fault: its fixed number in the fatal error report and, in words,
// what it does (for the explanation of a fault on standard error). Sites are constants (of static
// storage) of the program or library that owns the statement; their numbers never change once
// given.
struct Site {
  int number;
  const char* what;
  const char* hint = nullptr;  // what usually causes a fault here and what to do, or none
};

// The site of a fault raised outside every marked statement.
inline constexpr Site kUnmarked{0, "an unmarked statement"};

// Marks the statement being executed for as long as it lives: a fault raised meanwhile reports
// this site. Marks nest; the innermost one is reported, and the one around it is in force again
// when it ends. A mark belongs to the thread that made it.
// The innermost mark of this thread (the marks below keep it; kept inline, as the model marks
// each of its statements on every evaluation).
inline thread_local const Site* tCurrentSite = &kUnmarked;

class At {
 public:
  explicit At(const Site& site) : previous_(tCurrentSite) { tCurrentSite = &site; }
  explicit At(const Site&&) = delete;  // a site must outlive every fault that names it
  ~At() { tCurrentSite = previous_; }
  At(const At&) = delete;
  At& operator=(const At&) = delete;

 private:
  const Site* previous_;
};

// The innermost mark of this thread, kUnmarked when there is none.
inline const Site& currentSite() { return *tCurrentSite; }

// The one exception type of the fatal error report. Only a program's top level catches it (the
// readers of the data files add the file's name on its way through).
class Fault : public std::runtime_error {
 public:
  Fault(int code, const Site& site, std::string detail = {});
  Fault(int code, const Site&& site, std::string detail = {}) = delete;
  int code() const { return code_; }
  // The number shown after "at pgm-ctr:".
  int location() const { return site_->number; }
  const Site& site() const { return *site_; }
  // What the raising check saw ("index 61 outside 0 ... 60", "the answer '1e39'"), or "".
  const std::string& detail() const { return detail_; }
  // The data file concerned, as the program named it, or "".
  const std::string& file() const { return file_; }
  void setDetail(std::string detail) { detail_ = std::move(detail); }
  void setFile(std::string file) { file_ = std::move(file); }

 private:
  int code_;
  const Site* site_;
  std::string detail_;
  std::string file_;
};

// The row of the fatal error report of a fault: "Error", the code and " at pgm-ctr:", then the
// site's number, both in the numeric print form ('Error 62  at pgm-ctr: 224 ').
std::string fatalReportLine(const Fault& fault);

// Raises the fault at the innermost mark.
[[noreturn]] void raiseFault(int code, std::string detail = {});

// The value of an expression stored into a real variable: rounded to single precision; a result
// beyond the single-precision range is code 6, an invalid result (NaN) code 5.
float toRealChecked(long double value);  // the whole check, where the value may not fit
inline float toReal(long double value) {
  // Within the range (NaN is not) the value is rounded as it stands; the rest is checked.
  if (std::fabs(value) <= static_cast<long double>(FLT_MAX)) [[likely]]
    return static_cast<float>(value);
  return toRealChecked(value);
}

// A value stored into a 16-bit integer variable: rounded to the nearest whole number, halves to
// the even neighbour; outside -32768 ... 32767 is code 6.
std::int16_t toInt(long double value);

// a / b; any division by zero is code 11 (0 / 0 included: the programs treat it as the division
// by zero that it is, never as a value).
[[noreturn]] void raiseDivisionByZero();
inline long double checkedDivide(long double a, long double b) {
  if (b == 0) [[unlikely]]
    raiseDivisionByZero();
  return a / b;
}

// base ^ exponent for a real exponent; a negative base with a fractional exponent is code 5, zero
// to a negative power code 11.
long double checkedPower(long double base, long double exponent);

// The text of a failed index check: "index 61 outside 0 ... 60".
std::string indexDetail(int index, int low, int high);

// A fixed table with index bounds Lo ... Hi, all zero at start; an index outside the bounds is
// code 9 at the innermost mark.
template <typename T, int Lo, int Hi>
class Table {
 public:
  static constexpr int kLow = Lo;
  static constexpr int kHigh = Hi;

  T& operator()(int i) {
    check(i);
    return v_[i - Lo];
  }
  const T& operator()(int i) const {
    check(i);
    return v_[i - Lo];
  }

 private:
  static void check(int i) {
    if (i < Lo || i > Hi) raiseFault(kSubscript, indexDetail(i, Lo, Hi));
  }
  T v_[Hi - Lo + 1]{};
};

}  // namespace numbers

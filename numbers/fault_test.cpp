// Checked arithmetic of the formulas: storing into real and integer variables, division, powers
// and fixed tables, the codes and sites of the faults they raise, and the report row of a fault.
#include "numbers/fault.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>

namespace numbers {
namespace {

// The code of the fault that an action raises, or 0 when it raises none.
int codeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Fault& f) {
    return f.code();
  }
  return 0;
}

struct IntCase {
  long double value;
  int stored;  // the stored integer, or the fault code when `fault` is set
  bool fault = false;
};

// A value stored into a 16-bit integer: nearest whole number, halves to even, code 6 outside.
TEST(ToInt, RoundsHalvesToEvenAndChecksTheRange) {
  const IntCase cases[] = {
      {2.5, 2},         {3.5, 4},           {-2.5, -2},       {-3.5, -4},         {0.5, 0},
      {1.4999, 1},      {1.5001, 2},        {-0.4, 0},        {32767, 32767},     {32767.4, 32767},
      {-32768, -32768}, {-32768.5, -32768}, {40000, 6, true}, {32767.5, 6, true}, {-32769, 6, true},
      {1e39L, 6, true}, {NAN, 5, true},
  };
  for (const IntCase& c : cases) {
    if (c.fault) {
      EXPECT_EQ(codeOf([&] { toInt(c.value); }), c.stored) << static_cast<double>(c.value);
    } else {
      EXPECT_EQ(toInt(c.value), c.stored) << static_cast<double>(c.value);
    }
  }
}

// A value stored into a real: rounded to single precision; beyond the single range code 6.
TEST(ToReal, RoundsToSingleAndChecksTheRange) {
  EXPECT_EQ(toReal(0.1L), 0.1f);
  EXPECT_EQ(toReal(static_cast<long double>(FLT_MAX)), FLT_MAX);
  EXPECT_EQ(toReal(-static_cast<long double>(FLT_MAX)), -FLT_MAX);
  EXPECT_EQ(toReal(3.4028235e38L), FLT_MAX);  // above FLT_MAX but rounds down to it
  EXPECT_EQ(codeOf([] { toReal(1e39L); }), kOverflow);
  EXPECT_EQ(codeOf([] { toReal(-1e39L); }), kOverflow);
  EXPECT_EQ(codeOf([] { toReal(HUGE_VALL); }), kOverflow);
  EXPECT_EQ(codeOf([] { toReal(NAN); }), kIllegalCall);
}

// Division by zero is code 11, 0 / 0 included; powers of a negative base to a fraction code 5.
TEST(CheckedArithmetic, DivisionAndPower) {
  EXPECT_EQ(checkedDivide(1, 4), 0.25L);
  EXPECT_EQ(codeOf([] { checkedDivide(1, 0); }), kDivisionByZero);
  EXPECT_EQ(codeOf([] { checkedDivide(0, 0); }), kDivisionByZero);
  EXPECT_EQ(codeOf([] { checkedDivide(-3, -0.0L); }), kDivisionByZero);
  EXPECT_EQ(checkedPower(16, 0.25), 2.0L);
  EXPECT_EQ(checkedPower(0, 0.25), 0.0L);
  EXPECT_EQ(codeOf([] { checkedPower(-16, 0.25); }), kIllegalCall);
  EXPECT_EQ(codeOf([] { checkedPower(0, -0.25); }), kDivisionByZero);
  EXPECT_EQ(codeOf([] { checkedPower(1e30L, 1e4L); }), kOverflow);
}

// A table index outside the bounds is code 9, with the index and the bounds in its detail.
TEST(Table, BoundsAreChecked) {
  Table<float, 0, 60> t;
  EXPECT_EQ(t(0), 0.0f);
  EXPECT_EQ(t(60), 0.0f);
  t(60) = 2.5f;
  EXPECT_EQ(t(60), 2.5f);
  const Table<float, 1, 10>& c = Table<float, 1, 10>{};
  EXPECT_EQ(codeOf([&] { c(0); }), kSubscript);
  EXPECT_EQ(codeOf([&] { t(-1); }), kSubscript);
  try {
    t(61) = 1;
    FAIL() << "no fault";
  } catch (const Fault& f) {
    EXPECT_STREQ(f.what(), "Error 9 at pgm-ctr: 0");
    EXPECT_EQ(f.detail(), "index 61 outside 0 ... 60");
  }
}

constexpr Site kOuter{120, "the outer statement"};
constexpr Site kInner{121, "the inner statement"};

// A fault reports the innermost mark in force when it is raised; a mark that has ended gives the
// one around it back, and outside every mark the site is 0.
TEST(At, FaultsReportTheInnermostMark) {
  auto locationOf = [](const std::function<void()>& action) {
    try {
      action();
    } catch (const Fault& f) {
      return f.location();
    }
    return -1;
  };
  EXPECT_EQ(locationOf([] { raiseFault(kFileNotFound); }), 0);
  const At outer(kOuter);
  EXPECT_EQ(locationOf([] { toInt(40000); }), 120);
  {
    const At inner(kInner);
    EXPECT_EQ(locationOf([] { checkedDivide(1, 0); }), 121);
    EXPECT_EQ(&currentSite(), &kInner);
  }
  EXPECT_EQ(locationOf([] { raiseFault(kInputPastEnd); }), 120);
  try {
    raiseFault(kDiskFull, "no room");
  } catch (const Fault& f) {
    EXPECT_EQ(f.code(), kDiskFull);
    EXPECT_EQ(&f.site(), &kOuter);
    EXPECT_EQ(f.detail(), "no room");
  }
}

constexpr Site kCurveRows{224, "the rows of a test curve"};
constexpr Site kProgramQuestion{4012, "a question of a test program"};

// The report row: "Error", the code and " at pgm-ctr:", then the site's number, each in the
// numeric print form (a blank for the sign and one after the number).
TEST(FatalReportLine, CodeAndSiteInThePrintForm) {
  EXPECT_EQ(fatalReportLine(Fault(kInputPastEnd, kCurveRows)), "Error 62  at pgm-ctr: 224 ");
  EXPECT_EQ(fatalReportLine(Fault(kSubscript, kProgramQuestion, "index 61 outside 0 ... 60")),
            "Error 9  at pgm-ctr: 4012 ");
  EXPECT_EQ(fatalReportLine(Fault(kOverflow, kUnmarked)), "Error 6  at pgm-ctr: 0 ");
}

}  // namespace
}  // namespace numbers

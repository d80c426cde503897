// Tests of the chart's axis scales, the positions of values along an axis and the tick labels.
#include "chart_scale.h"

#include <gtest/gtest.h>

#include <limits>

namespace curveplot {
namespace {

// Checks the axis arithmetic against tables of worked values. Each table is walked by one loop
// that calls the function under test and compares the result with the row's expectation. The scale
// tests compare doubles for exact equality, because ends and ticks must be the nearest doubles to
// their decimals, without accumulated error. The cell and label tests build their inputs by hand,
// so they don't depend on the step search, and no state passes between tests.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// For 20.19 ... 56.12 with 13 ticks, lo becomes 0 and the even division is 56.12 / 12 ≈ 4.68, so
// the search starts at step 0.1. Step 2 would need 30 ticks; step 5 gives ceil(11.224) = 12 steps,
// hence 13 ticks and an end at 60.
TEST(AxisScale, ChoosesRoundStepsAndEndsForTypicalRanges) {
  struct Case {
    double lo, hi;
    int maxTicks;
    AxisScale expected;  // min, max, step, decimals
  } cases[] = {
      {0, 10, 11, {0, 10, 1, 0}},
      {0, 10, 6, {0, 10, 2, 0}},
      {0, 10, 5, {0, 10, 5, 0}},  // step 2 would need 6 ticks
      {20.19, 56.12, 11, {0, 60, 10, 0}},
      {20.19, 56.12, 13, {0, 60, 5, 0}},
      {56.12, 20.19, 13, {0, 60, 5, 0}},
      {0, 0.0001, 6, {0, 0.0001, 0.00002, 5}},
      {0, 0.0001, 11, {0, 0.0001, 0.00001, 5}},
      {-12.5, 40.9, 11, {-20, 50, 10, 0}},
      {-12.5, 40.9, 13, {-15, 45, 5, 0}},
      {5, 5, 11, {0, 5, 0.5, 1}},
      {0, 0, 11, {0, 1, 0.1, 1}},
      {-30, -10, 7, {-30, 0, 5, 0}},
      {0, 0.3, 4, {0, 0.3, 0.1, 1}},
      {0, 0.07, 8, {0, 0.07, 0.01, 2}},            // 0.07 / 0.01 is 7.000000000000001 in doubles
      {0, 0.00001, 6, {0, 0.00001, 0.000002, 6}},  // and 0.00001 / 0.000002 5.000000000000001
      {0, 1234, 8, {0, 1400, 200, 0}},
      {0, 61.5, 25, {0, 65, 5, 0}},
  };
  for (const Case& c : cases) {
    // The trace names the failing row, since every row fails at the same source lines.
    SCOPED_TRACE(testing::Message() << c.lo << " ... " << c.hi << ", " << c.maxTicks << " ticks");
    const AxisScale s = axisScale(c.lo, c.hi, c.maxTicks);
    EXPECT_EQ(s.min, c.expected.min);
    EXPECT_EQ(s.max, c.expected.max);
    EXPECT_EQ(s.step, c.expected.step);
    EXPECT_EQ(s.decimals, c.expected.decimals);
  }
}

// One unusable end discards both: NaN ... 5 becomes 0 ... 0 and then 0 ... 1, so the 5 leaves no
// mark on the axis.
TEST(AxisScale, TooFewTicksAndUnusableDataStillGiveAnAxis) {
  struct Case {
    double lo, hi;
    int maxTicks;
    AxisScale expected;
  } cases[] = {
      {0, 10, 1, {0, 10, 10, 0}},          // taken as 2 ticks
      {-12.5, 40.9, 2, {-50, 50, 50, 0}},  // about 0: taken as 3
      {kNan, 5, 11, {0, 1, 0.1, 1}},      {0, kInf, 11, {0, 1, 0.1, 1}},
      {0, 1e301, 11, {0, 1, 0.1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lo << " ... " << c.hi << ", " << c.maxTicks << " ticks");
    const AxisScale s = axisScale(c.lo, c.hi, c.maxTicks);
    EXPECT_EQ(s.min, c.expected.min);
    EXPECT_EQ(s.max, c.expected.max);
    EXPECT_EQ(s.step, c.expected.step);
    EXPECT_EQ(s.decimals, c.expected.decimals);
  }
}

TEST(AxisScale, TicksAreTheDecimalMultiplesOfTheStep) {
  const AxisScale tenths{0, 0.7, 0.1, 1};
  EXPECT_EQ(tickCount(tenths), 8);
  const double expected[] = {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7};
  // 3 · 0.1 is 0.30000000000000004 in doubles; tickValue's rounding to one decimal brings it back
  // to 0.3, which this exact comparison needs.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(tickValue(tenths, i), expected[i]) << i;

  const AxisScale heads{-15, 45, 5, 0};
  EXPECT_EQ(tickCount(heads), 13);
  EXPECT_EQ(tickValue(heads, 0), -15);
  EXPECT_EQ(tickValue(heads, 3), 0);
  EXPECT_EQ(tickValue(heads, 12), 45);

  // A zero step makes the quotient infinite, so the guard must answer before the conversion to
  // int.
  EXPECT_EQ(tickCount(AxisScale{0, 10, 0, 0}), 1);
}

TEST(ChartCell, ValuesMapToTheNearestPositionAndStayOnTheAxis) {
  const AxisScale flows{0, 10, 1, 0};   // 11 columns, one per l/s
  const AxisScale heads{0, 60, 10, 0};  // 10 rows, 20 half-rows
  struct Case {
    double value;
    // A reference, so the scale must outlive the table; the temporary in the last row does, as
    // brace initialization of the aggregate extends its lifetime to that of cases.
    const AxisScale& scale;
    int cells;
    int expected;
  } cases[] = {
      {0, flows, 11, 0},     {5, flows, 11, 5},
      {10, flows, 11, 10},   {4.49, flows, 11, 4},
      {4.5, flows, 11, 5},   {-3, flows, 11, 0},
      {12, flows, 11, 10},   {kNan, flows, 11, 0},
      {kInf, flows, 11, 10}, {-kInf, flows, 11, 0},
      {60, heads, 20, 19},   {30, heads, 20, 10},  // 9.5, half up
      {29, heads, 20, 9},    {3, heads, 20, 1},
      {3, heads, 1, 0},      {3, AxisScale{5, 5, 1, 0}, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " on " << c.cells << " cells");
    EXPECT_EQ(cellOf(c.value, c.scale, c.cells), c.expected);
  }
}

TEST(ChartCell, ValueOfCellIsTheInverseOfCellOf) {
  const AxisScale heads{0, 57, 3, 0};  // 20 half-rows of 3 m
  EXPECT_EQ(valueOfCell(0, heads, 20), 0);
  EXPECT_EQ(valueOfCell(7, heads, 20), 21);
  EXPECT_EQ(valueOfCell(19, heads, 20), 57);
  EXPECT_EQ(valueOfCell(5, heads, 1), 0);
  // Cells here are 2 / 22 ≈ 0.0909 apart, which doubles can't hold exactly. The round trip still
  // returns each cell, because cellOf rounds to the nearest position; plain truncation could land
  // one cell lower.
  const AxisScale odd{-0.7, 1.3, 0.1, 1};
  for (int cell = 0; cell < 23; ++cell) {
    EXPECT_EQ(cellOf(valueOfCell(cell, odd, 23), odd, 23), cell) << cell;
  }
}

TEST(AxisLabel, TickValuesAreWrittenWithTheAxisDecimals) {
  struct Case {
    double value;
    int decimals;
    const char* expected;
  } cases[] = {
      {45, 0, "45"},
      {-20, 0, "-20"},
      {0.00002, 5, "0.00002"},
      {0.5, 1, "0.5"},
      {0.30000000000000004, 1, "0.3"},
      {1234.5678, 2, "1234.57"},
      {-0.0, 1, "0.0"},
      {-0.04, 1, "0.0"},  // rounds to zero: no "-0.0"
      {-0.06, 1, "-0.1"},
      {1e20, 0, "100000000000000000000"},
      {2.6, -1, "3"},
      {0.1, 30, "0.10000000000000001"},  // 17 decimals at most
      {kInf, 1, "?"},
      {kNan, 1, "?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " with " << c.decimals);
    // tickLabel returns a std::string, so this compares the characters and not the pointers.
    EXPECT_EQ(tickLabel(c.value, c.decimals), c.expected);
  }
}

}  // namespace
}  // namespace curveplot

// Tests of the interval search on a head column and of the flow interpolated in the interval: the
// row found for a rising and a falling column, the zero rows after a curve taking part, the last
// row the search may move on from, and the faults, which the search raises at its caller's site.
#include "hydraulics/head_grid.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

#include "numbers/fault.h"
#include "testsupport/faults.h"

namespace hydraulics {
namespace {

// A column holding the values in rows 1, 2, ...; the rows after them read 0.
datafiles::CurveColumn columnOf(std::initializer_list<float> values) {
  datafiles::CurveColumn c;
  int i = 1;
  for (const float v : values) c(i++) = v;
  return c;
}

// The site of the statement of a test that calls the search, as a connection marks its own.
constexpr numbers::Site kCaller{999, "a statement of the test"};

// On a rising column (head loss, required head) the search moves on while the head is at or above
// the next row's: a head at a row's value takes the interval above it, a head below row 1 takes
// rows 1 and 2, and a head at or above the last row passes the zero rows after the curve too, so
// that it lies beyond the curve.
TEST(FindHeadRow, RisingColumn) {
  const datafiles::CurveColumn H = columnOf({0, 2, 4, 6, 8});  // Nint 4
  struct Case {
    float h;
    std::optional<std::int16_t> j;
  };
  const Case cases[] = {
      {-1, 1}, {0, 1}, {1, 1}, {2, 2}, {3.5f, 2}, {7.9f, 4}, {8, std::nullopt}, {100, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    EXPECT_EQ(findHeadRow(H, c.h, HeadOrder::kRising, 6), c.j);
  }
}

// On a falling column (available head) the search moves on while the head is at or below the next
// row's: a head above row 1 takes rows 1 and 2; a head below the last row but above 0 takes the
// last row and the zero row after it (the line to the origin); 0 and below lie beyond the curve.
TEST(FindHeadRow, FallingColumn) {
  const datafiles::CurveColumn H = columnOf({30, 25, 20, 15, 10});  // Nint 4
  struct Case {
    float h;
    std::optional<std::int16_t> j;
  };
  const Case cases[] = {
      {35, 1}, {30, 1}, {25, 2}, {12, 4}, {10, 5}, {5, 5}, {0, std::nullopt}, {-1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    EXPECT_EQ(findHeadRow(H, c.h, HeadOrder::kFalling, 6), c.j);
  }
}

// The search may move on from rows up to lastJ and no further, whatever the rows after it hold:
// the rows of a curve longer than the common Nint still count up to there.
TEST(FindHeadRow, MovesOnFromRowsUpToLastJ) {
  const datafiles::CurveColumn H = columnOf({0, 2, 4, 6, 8, 10, 12});
  EXPECT_EQ(findHeadRow(H, 9, HeadOrder::kRising, 4), std::nullopt);
  EXPECT_EQ(findHeadRow(H, 9, HeadOrder::kRising, 5), std::optional<std::int16_t>(5));
  EXPECT_EQ(findHeadRow(H, 7, HeadOrder::kRising, 4), std::optional<std::int16_t>(4));
}

// A search that must read row 61 is code 9 at the caller's site: the tables end at row 60.
TEST(FindHeadRow, ReadingBeyondRow60IsCode9AtTheCallersSite) {
  const datafiles::CurveColumn H;  // all 0: a head of 0 passes every row
  const numbers::At at(kCaller);
  EXPECT_EQ(findHeadRow(H, 0, HeadOrder::kRising, 59), std::nullopt);
  EXPECT_EQ(testsupport::faultReport([&] { findHeadRow(H, 0, HeadOrder::kRising, 60); }),
            "Error 9  at pgm-ctr: 999 ");
}

// The flow lies on the straight line through rows j and j + 1, inside the interval and beyond it,
// and is stored as a real; equal heads in the two rows are code 11 at the caller's site.
TEST(FlowAtHead, StraightLineThroughTheIntervalsRows) {
  const datafiles::CurveColumn Q = columnOf({0, 1, 2, 3, 4});
  const datafiles::CurveColumn H = columnOf({0, 2, 4, 6, 8});
  EXPECT_EQ(flowAtHead(Q, H, 2, 3), 1.5f);
  EXPECT_EQ(flowAtHead(Q, H, 1, -1), -0.5f);
  EXPECT_EQ(flowAtHead(Q, H, 4, 9), 4.5f);
  EXPECT_EQ(flowAtHead(columnOf({0, 1}), columnOf({0, 3}), 1, 1), 0.333333343f);
  // Row 5 and the zero row after it: the line from the last row to the origin.
  EXPECT_EQ(flowAtHead(Q, H, 5, 2), 1.0f);

  const numbers::At at(kCaller);
  EXPECT_EQ(testsupport::faultReport([] {
              flowAtHead(columnOf({0, 1, 2}), columnOf({5, 5, 6}), 1, 0);
            }),
            "Error 11  at pgm-ctr: 999 ");
}

// The grid heads of both orders, and one pipe's flows on them: each row's head found on the pipe's
// head column in the grid's order and the flow interpolated there; negative flows kept or taken
// as 0; a grid head beyond the curve ends the rows with false, the rows before it filled.
TEST(FlowsOnGrid, RisingAndFallingGrids) {
  datafiles::Curve pipe;
  pipe.Q = columnOf({0, 1, 2, 3, 4});
  pipe.Hw = columnOf({1, 2, 4, 6, 8});          // row 1 at 1 m: a grid head of 0 gives -1 l/s
  pipe.Hrasp = columnOf({30, 25, 20, 15, 10});  // falling
  const HeadGrid rising{HeadOrder::kRising, 1.5f};
  const HeadGrid falling{HeadOrder::kFalling, 4, 30};
  EXPECT_EQ(gridHead(rising, 1), 0.0f);
  EXPECT_EQ(gridHead(rising, 3), 3.0f);
  EXPECT_EQ(gridHead(falling, 1), 30.0f);
  EXPECT_EQ(gridHead(falling, 5), 14.0f);

  datafiles::CurveColumn kept, zero, down;
  ASSERT_TRUE(flowsOnGrid(pipe, &datafiles::Curve::Hw, rising, 4, 6, NegativeFlows::kKept, kept));
  ASSERT_TRUE(flowsOnGrid(pipe, &datafiles::Curve::Hw, rising, 4, 6, NegativeFlows::kZero, zero));
  ASSERT_TRUE(
      flowsOnGrid(pipe, &datafiles::Curve::Hrasp, falling, 4, 6, NegativeFlows::kZero, down));
  const float keptFlows[] = {-1, 0.5f, 1.5f, 2.25f, 3};   // heads 0, 1.5, 3, 4.5, 6
  const float downFlows[] = {0, 0.8f, 1.6f, 2.4f, 3.2f};  // heads 30, 26, 22, 18, 14
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(kept(i), keptFlows[i - 1]);
    EXPECT_FLOAT_EQ(zero(i), i == 1 ? 0 : keptFlows[i - 1]);
    EXPECT_FLOAT_EQ(down(i), downFlows[i - 1]);
  }

  // Heads 0, 3, 6, 9: the last lies beyond the head losses (at most 8, then the zero rows).
  datafiles::CurveColumn cut;
  EXPECT_FALSE(flowsOnGrid(pipe, &datafiles::Curve::Hw, HeadGrid{HeadOrder::kRising, 3}, 3, 5,
                           NegativeFlows::kKept, cut));
  EXPECT_FLOAT_EQ(cut(3), 3);
  EXPECT_EQ(cut(4), 0.0f);
}

}  // namespace
}  // namespace hydraulics

// The series connection: head losses added at the flows of pipe 1, with interpolation, the
// bracket that never reaches the last row, short curves and four pipes.
#include "series.h"

#include <gtest/gtest.h>

#include "join_test_support.h"

namespace joincurve::test {
namespace {

// Pipes of equal flows add head losses row by row, the upstream rise included, as the golden file.
TEST(Series, EqualFlowsAddHeadLossesRowByRow) {
  testsupport::TempDir dir;
  useFixture("HPOT1.BAS", "HPOT1.BAS");
  useFixture("HPOT2.BAS", "HPOT2.BAS");
  Session run({"2", "1", "2", "1", "0", "1", ""});
  ASSERT_EQ(run.status, 0);
  expectFileIsFixture("SOED1.BAS", "series.SOED1.BAS");
  const auto rows = sectionRows("SOED1.BAS");
  ASSERT_EQ(rows.size(), 5u);
  for (int q = 0; q <= 4; ++q) {
    const float hw2 = q * q / 2.0f;
    EXPECT_EQ(rows[q].Q, q);
    EXPECT_EQ(rows[q].Hw, q * q + hw2);
    EXPECT_EQ(rows[q].Hpotr, (7 + q * q) + hw2 + 3);
    EXPECT_EQ(rows[q].Hrasp, (15 - q * q) - hw2 - 3);
  }
}

// The bracket is the first row from 2 whose flow exceeds q, at most Nint, and 2 for short curves.
TEST(Series, BracketStopsAtRowNint) {
  CurveTable Q;
  for (int i = 1; i <= 5; ++i) Q(i) = static_cast<float>(2 * (i - 1));  // 0 2 4 6 8
  struct Case {
    float q;
    int Nint;
    int k;
  };
  const Case cases[] = {
      {-1, 4, 2}, {0, 4, 2},  {1, 4, 2}, {2, 4, 3},  {3, 4, 3}, {4, 4, 4},
      {6, 4, 4},  {7, 4, 4},  {8, 4, 4}, {50, 4, 4}, {1, 3, 2}, {2, 3, 3},
      {50, 3, 3}, {50, 2, 2}, {0, 2, 2}, {50, 1, 2}, {0, 1, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(seriesBracket(Q, c.q, c.Nint), c.k) << "q " << c.q << " Nint " << c.Nint;
  }
}

// The added pipe's loss is interpolated, and extended from rows Nint - 1 and Nint beyond them.
TEST(Series, AddedHeadLossInterpolatedAndExtendedFromRowNint) {
  testsupport::TempDir dir;
  writePipe(1,
            {{0, 0, 10, 10}, {1, 0, 10, 10}, {1.75f, 0, 10, 10}, {3, 0, 10, 10}, {4, 0, 10, 10}});
  writePipe(2, {{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 2, 0, 0}, {1.5f, 4, 0, 0}, {2, 8, 0, 0}});
  Session run({"2", "1", "2", "1", "0", "1", ""});
  ASSERT_EQ(run.status, 0);
  const auto rows = sectionRows("SOED1.BAS");
  const float expected[] = {0, 2, 5, 10, 14};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(rows[i].Hw, expected[i]) << "row " << i + 1;
    EXPECT_EQ(rows[i].Hpotr, 10 + expected[i]);
    EXPECT_EQ(rows[i].Hrasp, 10 - expected[i]);
  }
}

// Three pipes: the losses and rises of pipes 2 and 3 both count; the flows are pipe 1's.
TEST(Series, ThreePipesAddBothUpstreamPipes) {
  testsupport::TempDir dir;
  writePipe(1, rowsOf(4, [](int q) { return Row{float(q), float(q), 20, 20}; }), 0, 1);
  writePipe(2, rowsOf(4, [](int q) { return Row{2.0f * q, float(q), 0, 0}; }), 4, 7);
  writePipe(3, rowsOf(4, [](int q) { return Row{float(q), 2.0f * q, 0, 0}; }), 5, 3);
  Session run({"3", "1", "2", "3", "1", "0", "1", ""});
  ASSERT_EQ(run.status, 0);
  const auto rows = sectionRows("SOED1.BAS");
  for (int q = 0; q <= 4; ++q) {
    const float hw2 = q / 2.0f, hw3 = 2.0f * q;
    EXPECT_EQ(rows[q].Q, q);
    EXPECT_EQ(rows[q].Hw, q + hw2 + hw3);
    EXPECT_EQ(rows[q].Hpotr, 20 + hw2 + 3 + hw3 - 2);
    EXPECT_EQ(rows[q].Hrasp, 20 - hw2 - 3 - hw3 + 2);
  }
}

// Curves of one or two intervals use the first interval; a one-point curve interpolated is code 11.
TEST(Series, ShortCurves) {
  struct Case {
    std::vector<Row> first, added;
    int status;
    std::vector<float> Hw;  // of the connection
  };
  const Case cases[] = {
      {{{0, 0, 0, 0}, {1, 0, 0, 0}, {5, 0, 0, 0}},
       {{0, 0, 0, 0}, {2, 4, 0, 0}, {4, 16, 0, 0}},
       0,
       {0, 2, 10}},
      {{{0, 0, 0, 0}, {3, 0, 0, 0}}, {{0, 0, 0, 0}, {2, 4, 0, 0}}, 0, {0, 6}},
      {{{2, 1, 0, 0}}, {{2, 5, 0, 0}}, 0, {6}},
      {{{1, 1, 0, 0}}, {{2, 5, 0, 0}}, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first.size());
    testsupport::TempDir dir;
    writePipe(1, c.first);
    writePipe(2, c.added);
    Session run({"2", "1", "2", "1", "0", "1", ""});
    ASSERT_EQ(run.status, c.status);
    if (c.status == 2) {
      EXPECT_NE(text(run.screen()).find("Error 11  at pgm-ctr:"), std::string::npos);
      EXPECT_FALSE(std::filesystem::exists("SOED1.BAS"));
      continue;
    }
    const auto rows = sectionRows("SOED1.BAS");
    ASSERT_EQ(rows.size(), c.Hw.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].Hw, c.Hw[i]) << i;
  }
}

// Equal flows in the two rows of the bracket make the slope a division by zero (code 11).
TEST(Series, EqualFlowsInTheBracketAreFatal) {
  testsupport::TempDir dir;
  writePipe(1, rowsOf(4, [](int q) { return Row{q + 0.5f, 0, 0, 0}; }));
  writePipe(2, {{1, 0, 0, 0}, {1, 1, 0, 0}, {2, 2, 0, 0}, {3, 3, 0, 0}, {4, 4, 0, 0}});
  Session run({"2", "1", "2", "1", "0", "1", ""});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(text(run.screen()).find("Error 11  at pgm-ctr:"), std::string::npos);
}

}  // namespace
}  // namespace joincurve::test

// The branched converging connection: the falling grid of available heads, the step test, the
// branches' flows (none above a branch's zero-flow head, towards the origin below its last row)
// and the stops of the search.
#include <gtest/gtest.h>

#include "numbers/numform.h"
#include "join_test_support.h"

namespace joincurve::test {
namespace {

// A branch of flows Q = 0 ... n whose available head falls linearly from top to bottom.
std::vector<Row> branch(float top, float bottom, int n = 4) {
  return rowsOf(n, [=](int q) { return Row{float(q), 0, 0, top + (bottom - top) * q / n}; });
}

// The flow of such a branch at head h as the connection takes it: 0 above its first row, linear
// on its curve, on the line from its last row to the origin below it.
double flowOf(double top, double bottom, int n, double h) {
  if (h > top) return 0;
  if (h >= bottom) return (top - h) / (top - bottom) * n;
  return n * h / bottom;
}

// Available heads 30/25 m to 10/14 m: grid 30 ... 10.002 by 0.9999, branch 2 on its curve and to 0.
TEST(Converging, FallingGridBetweenTheBranches) {
  testsupport::TempDir dir;
  useFixture("HPOT6.BAS", "HPOT6.BAS");
  useFixture("HPOT7.BAS", "HPOT7.BAS");
  Session run({"2", "6", "7", "4", "0", "4", ""});
  ASSERT_EQ(run.status, 0);
  expectFileIsFixture("SOED4.BAS", "converging.SOED4.BAS");
  const console::Screen& page = run.backend.pages.back();
  EXPECT_EQ(row(page, 1), "Hmin= 10 Hmax= 30");
  EXPECT_EQ(row(page, 2), "");
  const auto rows = sectionRows("SOED4.BAS");
  ASSERT_EQ(rows.size(), 21u);
  for (int i = 0; i <= 20; ++i) {
    const double h = 30 - 0.9999 * i;
    EXPECT_NEAR(rows[i].Hrasp, h, 1e-4);
    EXPECT_NEAR(rows[i].Q, flowOf(30, 10, 20, h) + 2 * flowOf(25, 14, 20, h), 3e-4) << i;
    EXPECT_EQ(rows[i].Hw, 0);
    EXPECT_EQ(rows[i].Hpotr, 0);
  }
  // 1 s after the bounds are shown.
  const auto sleeps = run.backend.sleeps();
  EXPECT_NE(std::find(sleeps.begin(), sleeps.end(), 18.0), sleeps.end());
}

// A step below 0.01 in magnitude stops at once with the A512 message and dH (ranges 0.2 and 0 m).
TEST(Converging, StepTooSmallStops) {
  struct Case {
    float top;
    const char* shownStep;  // empty: the calculation proceeds
  };
  const Case cases[] = {
      {10.2f, " 9.899990633130074E-003 "},
      {10, "-9.999999747378752E-005 "},
      {10.21f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    testsupport::TempDir dir;
    writePipe(1, branch(c.top, 10, 20));
    Session run({"2", "1", "1", "4", "0", "1", ""});
    const std::string stop = "STOP --> A512  (+ dH=0) " + std::string(c.shownStep);
    if (*c.shownStep) {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(console::toUtf8(run.screen().rowText(2).substr(0, stop.size())), stop);
      EXPECT_FALSE(std::filesystem::exists("SOED1.BAS"));
    } else {
      EXPECT_EQ(run.status, 0);
      EXPECT_NEAR(sectionRows("SOED1.BAS")[1].Hrasp, 10.21 - 0.0104, 1e-4);
    }
  }
}

// Branch 3 bounds the grid unless Nt is 2 and adds its flow, shown row by row, when Nt >= 3.
TEST(Converging, BranchThreeInBoundsSumAndDisplay) {
  struct Case {
    std::vector<std::string> pipes;
    bool inBounds, inSum;
  };
  const Case cases[] = {
      {{"2", "1", "1"}, false, false},
      {{"3", "1", "1", "3"}, true, true},
      {{"4", "1", "1", "3", "1"}, true, true},
      {{"0", "1", "1", "3", "1"}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pipes[0]);
    testsupport::TempDir dir;
    writePipe(1, branch(30, 10));
    writePipe(3, branch(34, 6));
    std::vector<std::string> answers = c.pipes;
    answers.insert(answers.end(), {"4", "0", "1", ""});
    Session run(answers);
    ASSERT_EQ(run.status, 0);
    const float top = c.inBounds ? 34 : 30, bottom = c.inBounds ? 6 : 10;
    const float dH = (top - bottom) / 4 - 0.0001f;
    const auto rows = sectionRows("SOED1.BAS");
    const console::Screen& page = run.backend.pages.back();
    for (int i = 0; i < 5; ++i) {
      const double h = top - dH * i;
      EXPECT_NEAR(rows[i].Hrasp, h, 1e-4);
      const double q = 2 * flowOf(30, 10, 4, h) + (c.inSum ? flowOf(34, 6, 4, h) : 0);
      EXPECT_NEAR(rows[i].Q, q, 2e-4) << i;
      EXPECT_EQ(row(page, 2 + i).substr(0, 3), c.inSum ? " " + std::to_string(i + 1) + " " : "");
    }
    if (c.inSum) {
      EXPECT_EQ(at(page, 3, 15, console::numberForm(rows[1].Hrasp)).substr(0, 8),
                console::numberForm(rows[1].Hrasp).substr(0, 8));
      EXPECT_EQ(row(page, 7), "");
    }
  }
}

// A grid head at or below 0 beyond a branch's curve stops with its message (code 9 past row 60).
TEST(Converging, GridHeadBeyondABranchStops) {
  struct Case {
    int failing;  // the branch whose curve ends above 0 while the grid goes below it
    int Nint;
    int status;
    std::string message;
  };
  std::string withStep = "STOP --> A512  (+ dH=0) " + console::numberForm(35.0f / 4 - 0.0001f);
  withStep.pop_back();  // the rows are compared without their trailing blanks
  const Case cases[] = {
      {1, 4, 1, withStep},          {2, 4, 1, "STOP --> A522"},         {3, 4, 1, "STOP -- > A552"},
      {3, 56, 1, "STOP -- > A552"}, {3, 57, 2, "Error 9  at pgm-ctr:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    testsupport::TempDir dir;
    writePipe(1, branch(20, -10, c.Nint));
    writePipe(2, branch(25, 5, c.Nint));
    std::vector<std::string> answers{"3", "1", "1", "1", "4", "0", "1", ""};
    answers[c.failing] = "2";
    Session run(answers);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(text(run.screen()).find(c.message), std::string::npos) << text(run.screen());
    EXPECT_FALSE(std::filesystem::exists("SOED1.BAS"));
  }
}

// A flat start under a grid head and a one-point curve are divisions by zero (code 11).
TEST(Converging, DivisionsByZero) {
  struct Case {
    std::vector<Row> first, second;
  };
  const Case cases[] = {
      {{{0, 0, 0, 30}, {1, 0, 0, 20}, {2, 0, 0, 10}},
       {{0, 0, 0, 25}, {1, 0, 0, 25}, {2, 0, 0, 15}}},
      {{{1, 0, 0, 30}}, {{1, 0, 0, 20}}},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    writePipe(1, c.first);
    writePipe(2, c.second);
    Session run({"2", "1", "2", "4"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(text(run.screen()).find("Error 11  at pgm-ctr:"), std::string::npos);
  }
}

}  // namespace
}  // namespace joincurve::test

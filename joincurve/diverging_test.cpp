// The branched diverging connection: the rising grid of required heads, the branches' flows (none
// below a branch's starting head), the correction screen and the stops of the search.
#include <gtest/gtest.h>

#include <algorithm>

#include "join_test_support.h"

namespace joincurve::test {
namespace {

// A branch with required head slope * Q for Q = 0 ... n (Hw and Hrasp of no interest here).
std::vector<Row> branch(float slope, int n = 4, float start = 0) {
  return rowsOf(n, [=](int q) { return Row{float(q), 1, start + slope * q, 1}; });
}

// Last required heads 12 and 8 m: grid 0 ... 7.998 by 0.3999, branch flows from their start heads.
TEST(Diverging, GridUpToTheSmallestLastRequiredHead) {
  testsupport::TempDir dir;
  useFixture("HPOT4.BAS", "HPOT4.BAS");
  useFixture("HPOT5.BAS", "HPOT5.BAS");
  Session run({"2", "4", "5", "3", "0", "3", ""});
  ASSERT_EQ(run.status, 0);
  expectFileIsFixture("SOED3.BAS", "diverging.SOED3.BAS");
  EXPECT_EQ(row(run.backend.pages.back(), 1), "Hmin= 8");
  EXPECT_EQ(row(run.backend.pages.back(), 2), "");
  const auto rows = sectionRows("SOED3.BAS");
  ASSERT_EQ(rows.size(), 21u);
  for (int i = 0; i <= 20; ++i) {
    const double h = 0.39989999 * i;
    EXPECT_NEAR(rows[i].Hpotr, h, 1e-4);
    EXPECT_NEAR(rows[i].Q, std::max(0.0, 2 * (h - 2)) + std::max(0.0, 4 * (h - 3)), 3e-4);
    EXPECT_EQ(rows[i].Hw, 0);
    EXPECT_EQ(rows[i].Hrasp, 0);
  }
}

// Branch 3 bounds the grid unless Nt is 2 and adds its flow when Nt >= 3; branch 4 is never used.
TEST(Diverging, BranchThreeInBoundAndSum) {
  struct Case {
    std::vector<std::string> pipes;
    float dH;
    float flowPerHead;
  };
  const Case cases[] = {
      {{"2", "1", "1"}, 8.0f / 4 - 0.0001f, 1},
      {{"3", "1", "1", "3"}, 4.0f / 4 - 0.0001f, 2},
      {{"4", "1", "1", "3", "9"}, 4.0f / 4 - 0.0001f, 2},
      {{"-1", "1", "1", "3", "9"}, 4.0f / 4 - 0.0001f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pipes[0]);
    testsupport::TempDir dir;
    writePipe(1, branch(2));
    writePipe(3, branch(1));
    writePipe(9, branch(0.001f));
    std::vector<std::string> answers = c.pipes;
    answers.insert(answers.end(), {"3", "0", "1", ""});
    Session run(answers);
    ASSERT_EQ(run.status, 0);
    const auto rows = sectionRows("SOED1.BAS");
    for (int i = 0; i < 5; ++i) {
      EXPECT_NEAR(rows[i].Hpotr, c.dH * i, 1e-4);
      EXPECT_NEAR(rows[i].Q, c.flowPerHead * rows[i].Hpotr, 2e-4);
    }
  }
}

// |Hmin| <= 0.01 opens the correction screen (0.01, -0.01; not 0.0101); a typed 0 gives no flow.
TEST(Diverging, CorrectionScreenThreshold) {
  for (const float last : {0.01f, -0.01f, 0.0101f}) {
    SCOPED_TRACE(last);
    const bool opens = last != 0.0101f;
    testsupport::TempDir dir;
    writePipe(1, {{0, 0, 0, 0}, {1, 0, 1, 0}, {2, 0, 2, 0}, {3, 0, 3, 0}, {4, 0, last, 0}});
    std::vector<std::string> answers{"2", "1", "1", "3"};
    if (opens) answers.push_back("0");
    answers.insert(answers.end(), {"0", "1", ""});
    Session run(answers);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(shown(run, "Неудачное pасположение хаpактеpистик отpезков !"), opens);
    const auto rows = sectionRows("SOED1.BAS");
    const float dH = opens ? -0.0001f : last / 4 - 0.0001f;
    for (int i = 0; i < 5; ++i) {
      EXPECT_NEAR(rows[i].Hpotr, dH * i, 5e-5);
      EXPECT_NEAR(rows[i].Q, opens ? 0 : 2 * rows[i].Hpotr, 2e-4);
    }
  }
}

// The correction screen: its texts, each pipe's last three required heads, Nt, the question.
TEST(Diverging, CorrectionScreen) {
  testsupport::TempDir dir;
  writePipe(1, {{0, 0, 0, 0}, {1, 0, 1, 0}, {2, 0, 2, 0}, {3, 0, 3, 0}, {4, 0, 0, 0}});
  writePipe(2, branch(1));
  Session run({"2", "1", "2", "3", "2", "0", "1", ""});
  ASSERT_EQ(run.status, 0);
  const console::Screen& s = run.backend.pages.back();  // before the saving dialogue's clear
  EXPECT_EQ(row(s, 1), "");
  EXPECT_EQ(row(s, 2),
            "   "
            "Неудачное pасположение хаpактеpистик отpезков !");
  EXPECT_EQ(row(s, 3),
            "   "
            "Тpебуется pучная коppекция для задания шага по");
  EXPECT_EQ(at(s, 4, 4, " НАПОPУ  (Hpotr) "), " НАПОPУ  (Hpotr) ");
  EXPECT_EQ(row(s, 7), "   Hmin1= 2  3  0");
  EXPECT_EQ(row(s, 8), "   Hmin2= 2  3  4");
  EXPECT_EQ(row(s, 9), "   Hmin3= 0  0  0");
  EXPECT_EQ(row(s, 10), "   Nt%= 2");
  EXPECT_EQ(row(s, 12),
            "     "
            "Укажите МИНИМАЛЬНЫЙ НАПОP Hmin (m)="
            "? 2");
  EXPECT_EQ(row(run.backend.pages.at(3), 1), "Hmin= 0");
}

// A grid head beyond a branch's curve stops with its message; branch 3 tests one more zero row.
TEST(Diverging, GridHeadBeyondABranchStops) {
  struct Case {
    int failing;  // the branch with next to no required head
    int Nint;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {1, 4, 1, "STOP --> A412"},  {2, 4, 1, "STOP --> A422"},  {3, 4, 1, "STOP --> A452"},
      {1, 57, 1, "STOP --> A412"}, {3, 56, 1, "STOP --> A452"}, {3, 57, 2, "Error 9  at pgm-ctr:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.failing) + " " + std::to_string(c.Nint));
    testsupport::TempDir dir;
    writePipe(1, branch(0.005f / c.Nint, c.Nint));
    writePipe(2, branch(2000.0f / c.Nint, c.Nint));
    std::vector<std::string> answers{"3", "2", "2", "2", "3", "1000", "0", "1", ""};
    answers[c.failing] = "1";
    Session run(answers);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(text(run.screen()).find(c.message), std::string::npos) << text(run.screen());
    EXPECT_FALSE(std::filesystem::exists("SOED1.BAS"));
  }
}

// A flat start under a grid head and a one-point curve are divisions by zero (code 11).
TEST(Diverging, DivisionsByZero) {
  const std::vector<Row> flatStart{{0, 0, 5, 0}, {1, 0, 5, 0}, {2, 0, 6, 0}};
  const std::vector<Row> onePoint{{1, 0, 5, 0}};
  for (const auto& curve : {flatStart, onePoint}) {
    testsupport::TempDir dir;
    writePipe(1, curve);
    Session run({"2", "1", "1", "3"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(text(run.screen()).find("Error 11  at pgm-ctr:"), std::string::npos);
  }
}

}  // namespace
}  // namespace joincurve::test

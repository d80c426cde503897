// The parallel connection: the head bound, the manual bound screen, the grid of head losses, the
// summed flows, the connection's heads from pipe 1 and the stops of the search.
#include <gtest/gtest.h>

#include "numbers/numform.h"
#include "join_test_support.h"

namespace joincurve::test {
namespace {

// A pipe with head loss slope * Q for Q = 0 ... n, required head 7 + Hw, available 13 - Hw.
std::vector<Row> linearPipe(float slope, int n = 4) {
  return rowsOf(n, [slope](int q) {
    const float hw = slope * q;
    return Row{float(q), hw, 7 + hw, 13 - hw};
  });
}

// Identical pipes give twice the flow at each head; heads from pipe 1's row 1 hold its rise.
TEST(Parallel, IdenticalPipesGiveTwiceTheFlow) {
  testsupport::TempDir dir;
  useFixture("HPOT3.BAS", "HPOT3.BAS");
  Session run({"2", "3", "3", "2", "0", "2", ""});
  ASSERT_EQ(run.status, 0);
  expectFileIsFixture("SOED2.BAS", "parallel.SOED2.BAS");
  const auto rows = sectionRows("SOED2.BAS");
  ASSERT_EQ(rows.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(rows[i].Hw, 1.9999 * i, 1e-4);
    EXPECT_FLOAT_EQ(rows[i].Q, 2 * (rows[i].Hw / 2));
    // The pipe's end lies 5 m above its start; its first-row heads 7 and 13 hold that already.
    EXPECT_FLOAT_EQ(rows[i].Hpotr, 7 + rows[i].Hw);
    EXPECT_FLOAT_EQ(rows[i].Hrasp, 13 - rows[i].Hw);
  }
  const console::Screen& page = run.backend.pages.back();  // before the saving dialogue's clear
  EXPECT_EQ(row(page, 1), "Hmin= 8");
  EXPECT_EQ(row(page, 2), " 1             0             0");
  EXPECT_EQ(at(page, 3, 1, " 2 "), " 2 ");
  EXPECT_EQ(at(page, 3, 15, console::numberForm(1.9999f)), console::numberForm(1.9999f));
  EXPECT_EQ(at(page, 3, 43, console::numberForm(1.9999f)), console::numberForm(1.9999f));
  EXPECT_EQ(row(page, 6).substr(0, 3), " 5 ");
  EXPECT_EQ(row(page, 7), "");
}

// Pipe 3 bounds the grid unless Nt is 2 and adds its flow when Nt is 3 or more.
TEST(Parallel, PipeThreeInBoundAndSum) {
  struct Case {
    const char* Nt;
    std::vector<std::string> numbers;
    float dH;
    float flowPerHead;  // combined flow / head
  };
  const Case cases[] = {
      {"2", {"1", "1"}, 8.0f / 4 - 0.0001f, 1},
      {"3", {"1", "1", "2"}, 4.0f / 4 - 0.0001f, 2},
      {"4", {"1", "1", "2", "1"}, 4.0f / 4 - 0.0001f, 2},
      {"0", {"1", "1", "2", "1"}, 4.0f / 4 - 0.0001f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Nt);
    testsupport::TempDir dir;
    writePipe(1, linearPipe(2));
    writePipe(2, linearPipe(1));
    std::vector<std::string> answers{c.Nt};
    answers.insert(answers.end(), c.numbers.begin(), c.numbers.end());
    answers.insert(answers.end(), {"2", "0", "1", ""});
    Session run(answers);
    ASSERT_EQ(run.status, 0);
    const auto rows = sectionRows("SOED1.BAS");
    for (int i = 0; i < 5; ++i) {
      EXPECT_NEAR(rows[i].Hw, c.dH * i, 1e-4);
      EXPECT_NEAR(rows[i].Q, c.flowPerHead * rows[i].Hw, 2e-4);
    }
    // The rows are shown only for the two-pipe sum.
    const bool two = c.flowPerHead == 1;
    EXPECT_EQ(row(run.backend.pages.back(), 2).substr(0, 3), two ? " 1 " : "");
  }
}

// |Hmin| <= 0.01 opens the manual bound (0.01, -0.01; not 0.0101); a typed 0 makes heads fall.
TEST(Parallel, ManualBoundThreshold) {
  struct Case {
    float lastHw;
    bool opens;
  };
  for (const Case c : {Case{0.01f, true}, Case{-0.01f, true}, Case{0.0101f, false}}) {
    SCOPED_TRACE(c.lastHw);
    testsupport::TempDir dir;
    writePipe(1, {{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 2, 0, 0}, {3, 3, 0, 0}, {4, c.lastHw, 0, 0}});
    std::vector<std::string> answers{"2", "1", "1", "2"};
    if (c.opens) answers.push_back("0");
    answers.insert(answers.end(), {"0", "1", ""});
    Session run(answers);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(shown(run, "Неудачное pасположение хаpактеpистик отpезков !"), c.opens);
    const auto rows = sectionRows("SOED1.BAS");
    const float dH = c.opens ? -0.0001f : c.lastHw / 4 - 0.0001f;
    for (int i = 0; i < 5; ++i) {
      EXPECT_NEAR(rows[i].Hw, dH * i, 5e-5);
      EXPECT_NEAR(rows[i].Q, 2 * rows[i].Hw, 2e-4);
    }
  }
}

// The manual bound screen: its texts, each pipe's last three head losses, Nt, the question.
TEST(Parallel, ManualBoundScreen) {
  testsupport::TempDir dir;
  writePipe(1, {{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 2, 0, 0}, {3, 3, 0, 0}, {4, 0, 0, 0}});
  writePipe(2, linearPipe(1));
  Session run({"2", "1", "2", "2", "2", "0", "1", ""});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(row(run.backend.pages.at(3), 1), "Hmin= 0");
  const console::Screen& s = run.backend.pages.back();  // before the saving dialogue's clear
  EXPECT_EQ(row(s, 1), "");
  EXPECT_EQ(row(s, 2),
            "   "
            "Неудачное pасположение хаpактеpистик отpезков !");
  EXPECT_EQ(at(s, 3, 4, "Нужна pучная коppекция для задания шага по "),
            "Нужна pучная коppекция для задания шага по ");
  EXPECT_EQ(at(s, 4, 4, "НАПОPУ --> (Hw) "), "НАПОPУ --> (Hw) ");
  EXPECT_EQ(row(s, 7), "   Hmin1= 2  3  0");
  EXPECT_EQ(row(s, 8), "   Hmin2= 2  3  4");
  EXPECT_EQ(row(s, 9), "   Hmin3= 0  0  0");
  EXPECT_EQ(row(s, 10), "   Nt%= 2");
  EXPECT_EQ(row(s, 11), "");
  EXPECT_EQ(row(s, 12),
            "   "
            "Укажите Hmin="
            "? 2");
  // The typed bound sets the grid: dH = 2 / 4 - 0.0001.
  EXPECT_NEAR(sectionRows("SOED1.BAS")[4].Hw, 4 * 0.4999, 1e-4);
}

// A typed bound beyond a pipe's curve stops with that pipe's message (code 9 past row 60), no file.
TEST(Parallel, TypedBoundBeyondACurveStops) {
  struct Case {
    std::vector<std::string> answers;
    int Nint;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {{"2", "1", "2"}, 4, 1, "STOP A312"},
      {{"2", "2", "1"}, 4, 1, "STOP A322"},
      {{"3", "2", "2", "1"}, 4, 1, "STOP --> A352"},
      {{"2", "1", "2"}, 57, 1, "STOP A312"},
      {{"2", "1", "2"}, 58, 2, "Error 9  at pgm-ctr:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    testsupport::TempDir dir;
    writePipe(1, linearPipe(0.005f / c.Nint, c.Nint));  // next to no head loss: manual bound
    writePipe(2, linearPipe(1000, c.Nint));
    std::vector<std::string> answers = c.answers;
    answers.insert(answers.end(), {"2", "1000", "0", "1", ""});
    Session run(answers);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(text(run.screen()).find(c.message), std::string::npos) << text(run.screen());
    EXPECT_FALSE(std::filesystem::exists("SOED1.BAS"));
  }
}

// Curves of one point (Nint = 0) make the step Hmin / Nint a division by zero (code 11).
TEST(Parallel, NoIntervalIsDivisionByZero) {
  testsupport::TempDir dir;
  writePipe(1, {{1, 5, 5, 5}});
  Session run({"2", "1", "1", "2"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(text(run.screen()).find("Error 11  at pgm-ctr:"), std::string::npos);
}

}  // namespace
}  // namespace joincurve::test

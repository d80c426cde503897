// What the dialogue of each connection type shows and writes: the section file of one run of each
// type (golden files), the "Hmin=" row with its pause, the rows shown while the parallel and the
// converging connections are computed, the stop message of each stop at the cursor, and that a
// stop or a fault of the model writes no file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/joincurve_run.h"

namespace joincurve::test {
namespace {

// The length of the first wait of the run during which row 1 reads `row1`; 0 when there is none.
double waitShowing(const Session& run, const std::string& row1) {
  for (const auto& [ticks, screen] : run.backend.waits())
    if (row(screen, 1) == row1) return ticks;
  return 0;
}

// One run of each type on the golden curves: the section file byte for byte, the bound or range
// on row 1 of the connection's screen and the pause after it (0.5 s, and 1 s for the range); no
// bound near zero, so no manual bound screen.
TEST(ConnectionDialogue, GoldenSectionOfEachType) {
  struct Case {
    const char* type;
    std::vector<std::string> curves;
    std::vector<std::string> answers;
    const char* file;
    const char* golden;
    const char* row1;  // of the connection's screen
    double pause;      // after it, in ticks
  };
  const Case cases[] = {
      {"series",
       {"HPOT1.BAS", "HPOT2.BAS"},
       {"2", "1", "2", "1", "0", "1", ""},
       "SOED1.BAS",
       "series.SOED1.BAS",
       "",
       0},
      {"parallel",
       {"HPOT3.BAS"},
       {"2", "3", "3", "2", "0", "2", ""},
       "SOED2.BAS",
       "parallel.SOED2.BAS",
       "Hmin= 8",
       9},
      {"diverging",
       {"HPOT4.BAS", "HPOT5.BAS"},
       {"2", "4", "5", "3", "0", "3", ""},
       "SOED3.BAS",
       "diverging.SOED3.BAS",
       "Hmin= 8",
       9},
      {"converging",
       {"HPOT6.BAS", "HPOT7.BAS"},
       {"2", "6", "7", "4", "0", "4", ""},
       "SOED4.BAS",
       "converging.SOED4.BAS",
       "Hmin= 14 Hmax= 30",
       18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    testsupport::TempDir dir;
    for (const std::string& curve : c.curves) useCurve(curve);
    Session run(c.answers);
    ASSERT_EQ(run.status, 0);
    expectFileIsGolden(c.file, c.golden);
    EXPECT_EQ(row(run.lastPage(), 1), c.row1);
    if (c.pause > 0) {
      EXPECT_EQ(waitShowing(run, c.row1), c.pause);
    }
    EXPECT_FALSE(shown(run, "Неудачное pасположение хаpактеpистик отpезков !"));
  }
}

// Parallel with two pipes shows each row as it is computed: its number, head loss and flow in
// successive print zones (a value of 16 digits pushes the flow into the fourth zone).
TEST(ConnectionDialogue, ParallelShowsTheRowsOfTwoPipes) {
  testsupport::TempDir dir;
  useCurve("HPOT3.BAS");
  Session run({"2", "3", "3", "2", "0", "2", ""});
  ASSERT_EQ(run.status, 0);
  const console::Screen& s = run.lastPage();
  EXPECT_EQ(row(s, 1), "Hmin= 8");
  EXPECT_EQ(row(s, 2), " 1             0             0");
  EXPECT_EQ(row(s, 3), " 2             1.999899983406067           1.999899983406067");
  EXPECT_EQ(row(s, 4), " 3             3.999799966812134           3.999799966812134");
  EXPECT_EQ(row(s, 5), " 4             5.99970006942749            5.99970006942749");
  EXPECT_EQ(row(s, 6), " 5             7.999599933624268           7.999599933624268");
  EXPECT_EQ(row(s, 7), "");
}

// Converging with three branches shows each row: its number, available head and flow. Branches 1
// and 2 carry half the head below 18 m as flow, branch 3 twice that.
TEST(ConnectionDialogue, ConvergingShowsTheRowsOfThreeBranches) {
  testsupport::TempDir dir;
  for (int n = 1; n <= 3; ++n) {
    const float perFlow = n == 3 ? 2.0f : 1.0f;
    writePipe(n, rowsOf(4, [&](int q) {
                return Row{perFlow * static_cast<float>(q), 0, 0, 18.0f - 2 * q};
              }));
  }
  Session run({"3", "1", "2", "3", "4", "0", "1", ""});
  ASSERT_EQ(run.status, 0);
  const console::Screen& s = run.lastPage();
  EXPECT_EQ(row(s, 1), "Hmin= 10 Hmax= 18");
  EXPECT_EQ(row(s, 2), " 1             18            0");
  EXPECT_EQ(row(s, 3), " 2             16.00009918212891           3.999801635742188");
  EXPECT_EQ(row(s, 4), " 3             14.00020027160645           7.999599456787109");
  EXPECT_EQ(row(s, 5), " 4             12.00030040740967           11.99939918518066");
  EXPECT_EQ(row(s, 6), " 5             10.00040054321289           15.99919891357422");
  EXPECT_EQ(row(s, 7), "");
}

// Rows are shown by parallel for a count of 2 or less (0 included) and by converging for 3 or
// more (not 0); never by series or diverging.
TEST(ConnectionDialogue, RowsShownByTypeAndCount) {
  struct Case {
    const char* type;  // as typed in the menu
    std::vector<std::string> pipes;
    bool rows;
  };
  const Case cases[] = {
      {"1", {"2", "1", "1"}, false},           {"2", {"3", "1", "1", "1"}, false},
      {"2", {"0", "1", "1", "1", "1"}, true},  {"3", {"3", "1", "1", "1"}, false},
      {"4", {"2", "1", "1"}, false},           {"4", {"4", "1", "1", "1", "1"}, true},
      {"4", {"0", "1", "1", "1", "1"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("type ") + c.type + " Nt " + c.pipes[0]);
    testsupport::TempDir dir;
    writePipe(1, rowsOf(4, [](int q) {
                const float h = 2.0f * q;
                return Row{static_cast<float>(q), h, h, 18 - h};
              }));
    std::vector<std::string> answers = c.pipes;
    answers.insert(answers.end(), {c.type, "0", "1", ""});
    Session run(answers);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(row(run.lastPage(), 2).substr(0, 3), c.rows ? " 1 " : "");
  }
}

// Each stop prints its message at the cursor and ends the program (status 1) without a section
// file: series at the top of the connection's screen, parallel and diverging below the manual
// bound's question (the typed bound 1000 m lies beyond curve 1, whose heads end at 0.005 m),
// converging below the range. The converging step's stop shows dH after its message. A converging
// grid runs beyond a branch's curve only where available heads rise with the flow (curve 3).
TEST(ConnectionDialogue, StopMessageAtTheCursorForEachStop) {
  struct Case {
    const char* stop;
    std::vector<std::string> answers;
    int row;
    const char* message;
  };
  const Case cases[] = {
      {"series, four pipes", {"4", "2", "2", "2", "2", "1"}, 1, "STOP --> A292 (Nt% > 3)"},
      {"parallel, pipe 1", {"2", "1", "2", "2", "1000"}, 13, "STOP A312"},
      {"parallel, pipe 2", {"2", "2", "1", "2", "1000"}, 13, "STOP A322"},
      {"parallel, pipe 3", {"3", "2", "2", "1", "2", "1000"}, 13, "STOP --> A352"},
      {"diverging, branch 1", {"2", "1", "2", "3", "1000"}, 13, "STOP --> A412"},
      {"diverging, branch 2", {"2", "2", "1", "3", "1000"}, 13, "STOP --> A422"},
      {"diverging, branch 3", {"3", "2", "2", "1", "3", "1000"}, 13, "STOP --> A452"},
      {"converging, step",
       {"2", "5", "5", "4"},
       2,
       "STOP --> A512  (+ dH=0)  9.899990633130074E-003"},
      {"converging, branch 1",
       {"3", "3", "4", "4", "4"},
       2,
       "STOP --> A512  (+ dH=0) -5.000100135803223"},
      {"converging, branch 2", {"3", "4", "3", "4", "4"}, 2, "STOP --> A522"},
      {"converging, branch 3", {"3", "4", "4", "3", "4"}, 2, "STOP -- > A552"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stop);
    testsupport::TempDir dir;
    // 1, 2: head losses and required heads ending at 0.005 m, and reaching 4000 m.
    writePipe(1, rowsOf(4, [](int q) {
                const float h = 0.00125f * q;
                return Row{static_cast<float>(q), h, h, 0};
              }));
    writePipe(2, rowsOf(4, [](int q) {
                const float h = 1000.0f * q;
                return Row{static_cast<float>(q), h, h, 0};
              }));
    // 3, 4: available heads rising from -20 m to 0 m, and falling from -20 m to -50 m: the grid
    // rises from -20 m, at or below every row of curve 3.
    writePipe(3, rowsOf(4, [](int q) { return Row{static_cast<float>(q), 0, 0, -20.0f + 5 * q}; }));
    writePipe(4, rowsOf(4, [](int q) { return Row{static_cast<float>(q), 0, 0, -20 - 7.5f * q}; }));
    // 5: available heads 10.2 m, and 10 m in the last of 20 intervals (a step of 0.0099 m).
    writePipe(5, rowsOf(20, [](int q) {
                return Row{static_cast<float>(q), 0, 0, q == 20 ? 10 : 10.2f};
              }));
    Session run(c.answers);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(row(run.screen(), c.row), c.message);
    EXPECT_EQ(row(run.screen(), c.row + 1), "");
    EXPECT_EQ(filesHere(), (std::vector<std::string>{"HPOT1.BAS", "HPOT2.BAS", "HPOT3.BAS",
                                                     "HPOT4.BAS", "HPOT5.BAS"}));
  }
}

// A fault of the model ends the program with the fatal error report on the row after the cursor
// (status 2), the site of the connection's statement in it, and writes no section file.
TEST(ConnectionDialogue, FaultReportAndNoFile) {
  struct Case {
    const char* fault;
    std::vector<Row> first, second;
    const char* type;
    int row;
    const char* report;
  };
  const Case cases[] = {
      {"series, one point", {{1, 1, 0, 0}}, {{2, 5, 0, 0}}, "1", 2, "Error 11  at pgm-ctr: 331 "},
      {"parallel, one point", {{1, 5, 5, 5}}, {{1, 5, 5, 5}}, "2", 3, "Error 11  at pgm-ctr: 341 "},
      {"diverging, equal required heads",
       {{0, 0, 5, 0}, {1, 0, 5, 0}, {2, 0, 6, 0}},
       {{0, 0, 5, 0}, {1, 0, 5, 0}, {2, 0, 6, 0}},
       "3",
       3,
       "Error 11  at pgm-ctr: 352 "},
      {"converging, equal available heads",
       {{0, 0, 0, 30}, {1, 0, 0, 20}, {2, 0, 0, 10}},
       {{0, 0, 0, 25}, {1, 0, 0, 25}, {2, 0, 0, 15}},
       "4",
       3,
       "Error 11  at pgm-ctr: 362 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    testsupport::TempDir dir;
    writePipe(1, c.first);
    writePipe(2, c.second);
    Session run({"2", "1", "2", c.type, "0", "1", ""});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(at(run.screen(), c.row, 1, c.report), c.report);
    EXPECT_EQ(filesHere(), (std::vector<std::string>{"HPOT1.BAS", "HPOT2.BAS"}));
  }
}

}  // namespace
}  // namespace joincurve::test

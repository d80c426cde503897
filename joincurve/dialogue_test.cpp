// The main sequence of joincurve: the title screen, the pipe numbers, the loading of the pipes and
// their confirmation, the stops and faults of the loading, and the menu of connection types.
#include <gtest/gtest.h>

#include "testsupport/joincurve_run.h"
#include "testsupport/lines.h"
#include "testsupport/screen_file.h"

namespace joincurve::test {
namespace {

// The five-row curve of segment 1: Q = 0 ... 4, Hw = Q^2, rising by 5 m.
void writeSegmentOne() {
  writePipe(1,
            rowsOf(4,
                   [](int q) {
                     return Row{float(q), float(q * q), 7.0f + q * q, 15.0f - q * q};
                   }),
            0, 5);
}

// The section file "SOED1.BAS" holds pipe 1's rows unchanged with the given connection type.
void expectSectionIsSegmentOne(int Tsoed) {
  const datafiles::Curve s = readSection("SOED1.BAS");
  EXPECT_EQ(s.Tsoed, Tsoed);
  ASSERT_EQ(s.Nint, 4);
  for (int q = 0; q <= 4; ++q) {
    EXPECT_EQ(s.Q(q + 1), q);
    EXPECT_EQ(s.Hw(q + 1), q * q);
    EXPECT_EQ(s.Hpotr(q + 1), 7 + q * q);
    EXPECT_EQ(s.Hrasp(q + 1), 15 - q * q);
  }
}

// A golden screen of tests/golden/screens/joincurve/, which tests/tmux/joincurve.sh compares the
// terminal with too.
testing::AssertionResult matchesGolden(const console::Screen& s, const std::string& name) {
  return testsupport::matchesScreenFile(s, "screens/joincurve/" + name + ".screen");
}

// The two runs that tests/tmux/joincurve.sh makes in a real terminal, on the worked chain's curve
// files: segments 1 and 2 in parallel (a wrong connection type first), saved as segment 5 after
// the number 31 is refused; then segment 4 after that segment 5 in series, saved as section 1.
// Their screens at the questions, in the pauses after the messages, and at the end.
TEST(Dialogue, ScreensOfTheTerminalRunsMatchTheGoldens) {
  struct Shown {
    char
        at;  // 'k': the screen at the given answer's question, 'w': at the given wait, 'e': the end
    int index;
    const char* golden;
  };
  struct Run {
    std::vector<std::string> curves, answers;
    std::vector<Shown> screens;
  };
  const Run runs[] = {
      {{"HPOT1.BAS", "HPOT2.BAS"},
       {"2", "1", "2", "7", "2", "1", "31", "5", ""},
       {{'k', 0, "title"},
        {'k', 1, "first-pipe"},
        {'k', 2, "second-pipe"},
        {'w', 1, "first-loaded"},  // the pause after the message, before the second pipe's beeps
        {'w', 4, "second-loaded"},
        {'k', 3, "menu"},
        {'w', 5, "wrong-type"},
        {'k', 4, "menu-again"},
        {'k', 5, "status"},
        {'k', 6, "new-segment"},
        {'w', 7, "refused-31"},
        {'k', 7, "new-segment-again"},
        {'k', 8, "closing"},
        {'e', 0, "end"}}},
      {{"HPOT4.BAS", "HPOT5.BAS"},
       {"2", "4", "5", "1", "0", "1", ""},
       {{'w', 4, "connection-segment-loaded"},
        {'k', 5, "section-number"},
        {'k', 6, "section-closing"}}},
  };
  for (const Run& r : runs) {
    testsupport::TempDir dir;
    for (const std::string& name : r.curves) testsupport::useGolden("chain/" + name, name);
    Session run(r.answers);
    EXPECT_EQ(run.status, 0);
    for (const Shown& c : r.screens) {
      SCOPED_TRACE(c.golden);
      const console::Screen& s = c.at == 'k'   ? run.backend.screensAtKeys().at(c.index)
                                 : c.at == 'w' ? run.backend.waits().at(c.index).second
                                               : run.screen();
      EXPECT_TRUE(matchesGolden(s, c.golden));
    }
  }
}

// The title screen and the questions stand at their rows, columns and colours, whatever the
// curves: as the golden files hold them.
TEST(Dialogue, TitleScreenAndQuestionsAtTheirPlaces) {
  testsupport::TempDir dir;
  writeSegmentOne();
  Session run({"2", "1", "1", "1", "0", "1", ""});
  ASSERT_EQ(run.status, 0);
  const auto& keys = run.backend.screensAtKeys();
  ASSERT_GE(keys.size(), 3u);
  EXPECT_TRUE(matchesGolden(keys[0], "title"));
  EXPECT_TRUE(matchesGolden(keys[1], "first-pipe"));
  EXPECT_TRUE(matchesGolden(keys[2], "second-pipe"));
}

// One pipe: one question, one beep, the confirmation, no menu, the curve saved unchanged as type 0.
TEST(Dialogue, OnePipeGoesStraightToTheSeriesPassThrough) {
  testsupport::TempDir dir;
  writeSegmentOne();
  Session run({"1", "1", "0", "1", ""});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.beeps(), 1);
  EXPECT_FALSE(shown(run, "1-последовательное;"));
  const console::Screen& page = run.backend.pages().at(1);  // before the saving dialogue's clear
  EXPECT_EQ(row(page, 8),
            "   "
            "Данные пеpвой тpубы соединения введены"
            " 1");
  EXPECT_EQ(page.cell(8, 4).attr.foreground(), 11);
  EXPECT_EQ(row(page, 5), "");
  expectSectionIsSegmentOne(0);
}

// A count above 4 asks all four numbers, then stops with "stop --> A5" and opens no file.
TEST(Dialogue, MoreThanFourPipesStopAfterTheFourthNumber) {
  testsupport::TempDir dir;
  Session run({"5", "1", "2", "3", "4"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(row(run.screen(), 7),
            "   "
            "Укажите номеp четвеpтой тpубы ="
            "? 4");
  EXPECT_EQ(row(run.screen(), 8), "stop --> A5");
  EXPECT_EQ(run.backend.tones().size(), 0u);
  EXPECT_TRUE(filesHere().empty());
}

// A segment number outside 1 ... 30 gives three beeps and that pipe's own stop message.
TEST(Dialogue, SegmentNumberOutOfRangeStopsWithThePipesMessage) {
  struct Case {
    std::vector<std::string> answers;
    const char* message;
    int row;    // where the message stands
    int beeps;  // of the pipes loaded before, plus three
  };
  const Case cases[] = {
      {{"1", "31"}, "stop -->AA100 (Ntrub1 > 30)", 5, 3},
      {{"2", "1", "0"}, "stop -->AB100 (Ntrub2 > 30)", 9, 1 + 3},
      {{"3", "1", "1", "-4"}, "stop -->AС100 (Ntrub3 > 30)", 9, 1 + 2 + 3},
      {{"4", "1", "1", "1", "99"}, "stop -->AD100 (Ntrub4 > 30)", 9, 1 + 2 + 3 + 3},
      {{"0", "1", "1", "1", "abc"}, "stop -->AD100 (Ntrub4 > 30)", 9, 1 + 2 + 3 + 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    testsupport::TempDir dir;
    writeSegmentOne();
    Session run(c.answers);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(row(run.screen(), c.row), c.message);
    EXPECT_EQ(run.beeps(), c.beeps);
  }
}

// A curve file that does not exist ends the run with the fatal error report of its opening.
TEST(Dialogue, MissingCurveFileIsFatal) {
  testsupport::TempDir dir;
  Session run({"1", "12"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(at(run.screen(), 6, 1, "Error 53  at pgm-ctr: 220 "), "Error 53  at pgm-ctr: 220 ");
  EXPECT_TRUE(filesHere().empty());
}

// 59 intervals fill rows 1 ... 60 of the tables; a file of 60 intervals (one more point line
// than a curve can hold) is refused at row 61 (code 9 at the reading of the point lines).
TEST(Dialogue, CurveOfSixtyIntervalsIsRefusedAtRow61) {
  {
    testsupport::TempDir dir;
    writePipe(1, rowsOf(59, [](int i) { return Row{float(i), float(i), float(i), 0}; }));
    Session run({"1", "1", "0", "1", ""});
    ASSERT_EQ(run.status, 0);
    const datafiles::Curve s = readSection("SOED1.BAS");
    ASSERT_EQ(s.Nint, 59);
    EXPECT_EQ(s.Q(60), 59);
  }
  testsupport::TempDir dir;
  writePipe(1, rowsOf(59, [](int i) { return Row{float(i), float(i), float(i), 0}; }));
  std::vector<std::string> lines = testsupport::linesOf(testsupport::readBytes("HPOT1.BAS"));
  // The title, Nint, the column header, 60 point lines and the elevations.
  ASSERT_EQ(lines.size(), 64u);
  ASSERT_EQ(lines[1], " 59 ");
  lines[1] = " 60 ";
  lines.insert(lines.end() - 1, "    61.0000    60.0000    60.0000    60.0000     0.0000");
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  testsupport::writeBytes("HPOT1.BAS", bytes);
  Session run({"1", "1", "0", "1", ""});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(at(run.screen(), 6, 1, "Error 9  at pgm-ctr: 224 "), "Error 9  at pgm-ctr: 224 ");
  EXPECT_EQ(run.beeps(), 0);
}

// A type other than 1 ... 4: message in colour 15, 44 Hz for 5 ticks, 0.5 s, the menu again (the
// screens of the terminal test).
TEST(Dialogue, WrongConnectionTypeShowsTheMenuAgain) {
  testsupport::TempDir dir;
  writeSegmentOne();
  Session run({"2", "1", "1", "7", "x", "1", "0", "1", ""});
  ASSERT_EQ(run.status, 0);
  int wrong = 0;
  const auto& events = run.backend.events();
  for (std::size_t e = 0; e + 1 < events.size(); ++e) {
    if (events[e].kind == testsupport::ScriptedBackend::Event::kTone && events[e].hz == 44) {
      ++wrong;
      EXPECT_EQ(events[e].ticks, 5);
      EXPECT_EQ(events[e + 1].kind, testsupport::ScriptedBackend::Event::kSleep);
      EXPECT_EQ(events[e + 1].ticks, 9);
    }
  }
  EXPECT_EQ(wrong, 2);
  const console::Screen* message = nullptr;
  for (const auto& [ticks, s] : run.backend.waits())
    if (row(s, 4) ==
        "   "
        "Невеpно указан тип соединения !")
      message = &s;
  ASSERT_NE(message, nullptr);
  EXPECT_TRUE(matchesGolden(*message, "wrong-type"));
  // The menu as asked the third time.
  EXPECT_TRUE(matchesGolden(run.backend.screensAtKeys().at(5), "menu-again"));
  EXPECT_EQ(readSection("SOED1.BAS").Tsoed, 1);
}

// A count of 0 loads and confirms four pipes, shows the menu, and the series passes pipe 1 through.
TEST(Dialogue, CountZeroLoadsFourPipes) {
  testsupport::TempDir dir;
  writeSegmentOne();
  writePipe(2, rowsOf(4, [](int q) { return Row{float(q), 1, 1, 1}; }));
  Session run({"0", "1", "2", "2", "1", "1", "0", "1", ""});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.beeps(), 1 + 2 + 3 + 4);
  const console::Screen& beforeMenu = run.backend.pages().at(1);
  EXPECT_EQ(row(beforeMenu, 7),
            "   "
            "Укажите номеp четвеpтой тpубы ="
            "? 1");
  // The fourth line covers the earlier ones entirely and has no number after it.
  EXPECT_EQ(at(beforeMenu, 8, 1,
               "   "
               "Данные четвеpтой тpубы соединения введены "),
            "   "
            "Данные четвеpтой тpубы соединения введены ");
  EXPECT_EQ(row(beforeMenu, 8) + " ",
            "   "
            "Данные четвеpтой тpубы соединения введены ");
  EXPECT_TRUE(shown(run, "1-последовательное;"));
  expectSectionIsSegmentOne(1);
}

}  // namespace
}  // namespace joincurve::test

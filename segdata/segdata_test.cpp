// Scripted runs of the segment data entry dialogue: the file it writes, its screens, pauses and
// tones, its stops and its faults.
#include "segdata/segdata.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "datafiles/segment_file.h"
#include "numbers/cp866.h"
#include "testsupport/golden.h"
#include "testsupport/screen_file.h"
#include "testsupport/scripted_backend.h"
#include "testsupport/temp_dir.h"

namespace {

using console::Attr;
using console::Screen;
using testsupport::ScriptedBackend;

const std::filesystem::path kGolden = testsupport::golden("chain/trub4.bas");

// The answers of the example segment 4: one pipe (1000 m, 100 mm, 0.1 mm), one resistance
// (2, 100 mm), elevations 0 and 10 m, pressures 500 and 100 kPa.
const std::vector<std::string> kExample = {"0",   "10",  "500", "100", "1",   "1000",
                                           "100", "0.1", "1",   "2",   "100", "4"};

const Attr kWhite = Attr::of(15, 0);
const Attr kGrey = Attr::of(7, 0);
const Attr kBrown = Attr::of(6, 0);
const Attr kBlinkingBlue = Attr::of(17, 0);

struct Outcome {
  ScriptedBackend backend;
  int status = -1;
  std::vector<std::string> notes;  // for standard error
};

// Runs the program in the current folder with one answer a line.
Outcome runWith(const std::vector<std::string>& answers) {
  Outcome r{ScriptedBackend::answering(answers), -1, {}};
  ending::Ending ending;
  r.status = console::runProgram(r.backend, segdata::run, &ending);
  r.notes = ending.notes;
  return r;
}

// The cells from (row, col) hold `utf8` (as CP866), each in `attr`.
testing::AssertionResult shows(const Screen& s, int row, int col, const std::string& utf8,
                               Attr attr) {
  const std::string want = numbers::cp866(utf8);
  const std::string got = s.rowText(row).substr(col - 1, want.size());
  if (got != want)
    return testing::AssertionFailure()
           << "row " << row << " col " << col << ": '" << numbers::toUtf8(got) << "' instead of '"
           << utf8 << "'; row: '" << numbers::toUtf8(s.rowText(row)) << "'";
  for (std::size_t k = 0; k < want.size(); ++k) {
    const Attr a = s.cell(row, col + static_cast<int>(k)).attr;
    if (a != attr)
      return testing::AssertionFailure() << "row " << row << " col " << col + k << ": attribute "
                                         << int(a.value) << " instead of " << int(attr.value);
  }
  return testing::AssertionSuccess();
}

bool folderIsEmpty() { return std::filesystem::is_empty(std::filesystem::current_path()); }

int lineCount(const std::string& bytes) {
  int n = 0;
  for (std::size_t p = bytes.find("\r\n"); p != std::string::npos; p = bytes.find("\r\n", p + 2))
    ++n;
  return n;
}

// Answers for a segment: ends 0/10 m, pressures 500/100 kPa, the pipe count as typed and `pipes`
// pipes (L = 100 + i m, d = 50 + i mm, Delta = 0.01 i mm), the resistance count as typed and
// `resistances` resistances (zeta = j, dz = 60 + j mm), then the segment number.
std::vector<std::string> answersFor(const std::string& ntr, int pipes, const std::string& m,
                                    int resistances, const std::string& n = "7") {
  std::vector<std::string> a = {"0", "10", "500", "100", ntr};
  for (int i = 1; i <= pipes; ++i) {
    a.push_back(std::to_string(100 + i));
    a.push_back(std::to_string(50 + i));
    a.push_back(std::to_string(i) + "E-2");
  }
  a.push_back(m);
  for (int j = 1; j <= resistances; ++j) {
    a.push_back(std::to_string(j));
    a.push_back(std::to_string(60 + j));
  }
  a.push_back(n);
  return a;
}

// The example segment gives exactly the five record lines of its file, CR LF included, and no
// other file.
TEST(Segdata, ExampleSegmentWritesGoldenFile) {
  testsupport::TempDir dir;
  const Outcome r = runWith(kExample);
  EXPECT_EQ(r.status, 0);
  const std::string golden = testsupport::readBytes(kGolden);
  ASSERT_FALSE(golden.empty()) << kGolden;
  EXPECT_EQ(testsupport::readBytes("trub4.bas"), golden);
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1);
}

// Answers that segcurve will refuse (a pipe of -1500 m and -200 mm, a roughness stored as 0, a
// diameter behind a resistance below 0) and an unusual one (a loss coefficient below 0) are noted
// for standard error in the order they were typed, each naming its pipe or resistance; the file is
// written as typed, and the example's answers make no note.
TEST(Segdata, AnswersThatSegcurveRefusesAreNoted) {
  testsupport::TempDir dir;
  const Outcome r = runWith({"0", "10", "500", "100", "2", "-1500", "-200", "0", "100", "100",
                             "0.1", "2", "-0.5", "-100", "1", "100", "4"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.notes,
            (std::vector<std::string>{
                "pipe 1: the length -1500 m is below 0: segcurve will refuse it (error 5)",
                "pipe 1: the diameter -200 mm is not above 0: segcurve will refuse it (error 5)",
                "pipe 1: the roughness 0 mm is stored as 0 (0.0005 mm and less is): segcurve "
                "will refuse it (error 11); the smoothest pipes have about 0.0015 mm",
                "resistance 1: the loss coefficient -0.5 is below 0: the resistance gains head "
                "instead of losing it, which only the through flow of some junctions does",
                "resistance 1: the diameter behind it, -100 mm, is not above 0: segcurve will "
                "refuse it (error 5)"}));
  const datafiles::SegmentData written = datafiles::readSegmentFile("trub4.bas");
  EXPECT_EQ(written.L(1), -1500);
  EXPECT_EQ(written.d(1), -0.2f);
  EXPECT_EQ(written.Delta(1), 0);

  EXPECT_EQ(runWith(kExample).notes, std::vector<std::string>{});
  EXPECT_EQ(runWith(answersFor("0", 0, "1", 1)).notes,
            (std::vector<std::string>{"a segment of no pipe (0 pipes): segcurve will refuse it "
                                      "(error 11: it divides by the diameter of pipe 1)"}));
}

// The two runs that tests/tmux/segdata.sh types in a real terminal, keys as typed there: the
// example segment 4 with the editing keys tried on Z1 (Backspace, the Left arrow, Ctrl-H, a
// Cyrillic letter, Esc), and a segment of two pipes and two resistances whose number, 31, stops
// the program. The second resistance's diameter is typed over the first one's answer, still
// shown: "4", "0" over "50".
const std::string kTypedExample =
    "12\b3\x1d\bЖ7\x1b"
    "0\n10\n500\n100\n1\n1000\n100\n0.1\n1\n2\n100\n4\n";
const std::string kTypedTwoPipes =
    "1.5\n-2\n0\n0\n2\n10\n50\n0.1\n20\n40\n0.2\n2\n0.5\n50\n1\n40\n31\n";

// A golden screen of tests/golden/screens/segdata/.
testing::AssertionResult matchesGolden(const Screen& s, const std::string& name,
                                       testsupport::ScreenPart part = {}) {
  return testsupport::matchesScreenFile(s, "screens/segdata/" + name + ".screen", part);
}

// The screen at each question of both runs and at their ends, as the golden files hold them (the
// terminal test compares the terminal with the same files). The example answered one a line, with
// no editing, shows the same screens but on row 3 at Z2: there the cells where Z1's erased
// characters stood are blanks in the prompt's white, not in the grey of the clear, which a
// terminal does not show.
TEST(Segdata, ScreensOfTheTerminalRunsMatchTheGoldens) {
  struct Shown {
    int question;  // the screen at this answer's question; -1: the screen at the end
    const char* golden;
    testsupport::ScreenPart part = {};
  };
  const std::vector<Shown> example = {
      {0, "z1"},
      {1, "z2"},
      {2, "p1"},
      {3, "p2"},
      {4, "pipe-count"},
      {5, "pipe-length"},
      {6, "pipe-diameter"},
      {7, "pipe-roughness"},
      {8, "resistance-count"},
      {9, "resistance-coefficient"},
      {10, "resistance-diameter"},
      {11, "segment-number"},
      {-1, "end"},
  };
  const std::vector<Shown> twoPipes = {
      {4, "two-pipes-count"},          {8, "two-pipes-second-length"},
      {13, "two-pipes-first-behind"},  {14, "two-pipes-second-coefficient"},
      {15, "two-pipes-second-behind"}, {-1, "two-pipes-stop"},
  };
  std::vector<Shown> answered;
  for (const Shown& c : example) {
    if (std::string(c.golden) != "z2") {
      answered.push_back(c);
    } else {
      answered.push_back({c.question, c.golden, {1, 2, false}});
      answered.push_back({c.question, c.golden, {4, 25, true}});
    }
  }
  struct Run {
    const char* what;
    ScriptedBackend keys;
    int status;
    std::vector<Shown> screens;
  };
  const std::vector<Run> runs = {
      {"the example as typed in the terminal", ScriptedBackend(kTypedExample), 0, example},
      {"the example answered one a line", ScriptedBackend::answering(kExample), 0, answered},
      {"two pipes, segment 31", ScriptedBackend(kTypedTwoPipes), 1, twoPipes},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.what);
    testsupport::TempDir dir;
    Outcome r{run.keys, -1, {}};
    r.status = console::runProgram(r.backend, segdata::run);
    EXPECT_EQ(r.status, run.status);
    for (const Shown& c : run.screens) {
      SCOPED_TRACE(c.golden);
      EXPECT_TRUE(matchesGolden(
          c.question < 0 ? r.backend.screen() : r.backend.screensAtKeys().at(c.question), c.golden,
          c.part));
    }
  }
}

// The label of a pipe is blinking blue on the background in force, not light blue.
TEST(Segdata, PipeLabelBlinksInBlue) {
  testsupport::TempDir dir;
  const Outcome r = runWith(kExample);
  const console::Cell c = r.backend.screensAtKeys()[5].cell(6, 5);
  EXPECT_TRUE(c.attr.blink());
  EXPECT_EQ(c.attr.foreground(), 1);
  EXPECT_EQ(c.attr.background(), 0);
}

// The reference diameter beside every resistance is pipe 1's diameter in mm, 0.0 without pipes.
TEST(Segdata, ReferenceDiameterBesideEachResistance) {
  struct Case {
    std::vector<std::string> answers;
    std::vector<int> questions;  // the diameter-behind questions
    std::string shown;
  };
  const std::vector<Case> cases = {
      {{"0", "10", "500", "100", "0", "2", "1", "100", "2", "100", "4"}, {7, 9}, "  0.0"},
      {{"0", "10", "500", "100", "-3", "1", "1", "100", "4"}, {7}, "  0.0"},
      {{"0", "10", "500", "100", "2", "1000", "100", "0.1", "5", "250", "1", "2", "1", "100", "2",
        "100", "4"},
       {13, 15},
       "100.0"},
      // 12.25 mm is held as 0.01224999968 m: the product shows 12.2, not the 12.25 of a real.
      {{"0", "10", "500", "100", "1", "10", "12.25", "0", "1", "1", "100", "4"}, {10}, " 12.2"},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    const Outcome r = runWith(c.answers);
    EXPECT_EQ(r.status, 0);
    for (int q : c.questions)
      EXPECT_TRUE(shows(r.backend.screensAtKeys()[q], 8, 35,
                        "Диаметp отpезка тpубы (мм) =" + c.shown, kBlinkingBlue))
          << "question " << q;
  }
}

// Pauses of 0.51 s, 0.5 s a pipe, 0.5 s a resistance and 1 s, then the closing tone, which the
// end waits for.
TEST(Segdata, PausesAndClosingTone) {
  testsupport::TempDir dir;
  const Outcome r = runWith(kExample);
  EXPECT_EQ(r.backend.sleeps(), (std::vector<double>{9, 9, 9, 18, 4}));
  const auto tones = r.backend.tones();
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_EQ(tones[0].hz, 67);
  EXPECT_EQ(tones[0].ticks, 4);
  EXPECT_EQ(tones[0].at, 45);
}

// An echo too wide for "###.##" shows the overflow form, and the file keeps the value as typed.
TEST(Segdata, EchoOverflowLeavesStoredValue) {
  testsupport::TempDir dir;
  std::vector<std::string> answers = kExample;
  answers[0] = "1000";  // Z1, m
  answers[2] = "-100";  // P1, kPa
  const Outcome r = runWith(answers);
  ASSERT_EQ(r.status, 0);
  const Screen& s = r.backend.screensAtKeys()[4];  // at the pipe count
  EXPECT_TRUE(shows(s, 3, 62, "Z1=%1000 ", kWhite));
  EXPECT_TRUE(shows(s, 3, 72, "Z2= 10.00", kWhite));
  EXPECT_TRUE(shows(s, 4, 62, "P1=%-100 ", kWhite));
  EXPECT_TRUE(shows(s, 4, 72, "P2=100.00", kWhite));
  const std::string bytes = testsupport::readBytes("trub4.bas");
  EXPECT_NE(bytes.find("     1000.000       10.000  -100000.000   100000.000\r\n"),
            std::string::npos);
}

// A segment number without a file name stops with the message, the number and a low tone, and
// writes nothing.
TEST(Segdata, SegmentNumberOutOfRangeStops) {
  struct Case {
    std::string answer, shown;
  };
  for (const Case& c : std::vector<Case>{{"31", "N = 31 "}, {"0", "N = 0 "}, {"-1", "N =-1 "}}) {
    testsupport::TempDir dir;
    std::vector<std::string> answers = kExample;
    answers.back() = c.answer;
    const Outcome r = runWith(answers);
    EXPECT_EQ(r.status, 1) << c.answer;
    const Screen& s = r.backend.screen();
    EXPECT_TRUE(shows(s, 2, 1, std::string(80, ' '), kGrey));
    EXPECT_TRUE(shows(s, 4, 1, "   ", kGrey));
    EXPECT_TRUE(
        shows(s, 4, 4, "Невеpно указан номеp отpезка тpубы, пpогpамма остановлена !!!", kBrown));
    EXPECT_TRUE(shows(s, 6, 1, "   ", kGrey));
    EXPECT_TRUE(shows(s, 6, 4, c.shown, kBrown));
    const auto tones = r.backend.tones();
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_EQ(tones[0].hz, 77);
    EXPECT_EQ(tones[0].ticks, 10);
    EXPECT_EQ(r.backend.sleeps().back(), 10) << "the end waits for the tone";
    EXPECT_TRUE(folderIsEmpty()) << c.answer;
  }
}

// The highest segment number has its file, named without leading zeros.
TEST(Segdata, SegmentThirtyWritesItsFile) {
  testsupport::TempDir dir;
  std::vector<std::string> answers = kExample;
  answers.back() = "30";
  const Outcome r = runWith(answers);
  EXPECT_EQ(r.status, 0);
  const std::string bytes = testsupport::readBytes("trub30.bas");
  const std::string golden = testsupport::readBytes(kGolden);
  // The same file as segment 4's but for the number at the end of the header record.
  const std::size_t eol = golden.find("\r\n");
  EXPECT_EQ(bytes, golden.substr(0, eol - 1) + "30" + golden.substr(eol));
}

// Typed counts are rounded halves to even; a resistance count below 1 asks and writes one; a
// pipe count below 1 asks none and is written as typed.
TEST(Segdata, CountsAsTyped) {
  struct Case {
    std::string ntr;
    int pipes;
    std::string m;
    int resistances;
    int writtenM, writtenNtr;
  };
  const std::vector<Case> cases = {
      {"2.5", 2, "1", 1, 1, 2}, {"3.5", 4, "1", 1, 1, 4}, {"1", 1, "0", 1, 1, 1},
      {"1", 1, "-4", 1, 1, 1},  {"0", 0, "2.5", 2, 2, 0}, {"-2", 0, "1", 1, 1, -2},
      {"", 0, "", 1, 1, 0},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    const Outcome r = runWith(answersFor(c.ntr, c.pipes, c.m, c.resistances));
    ASSERT_EQ(r.status, 0) << "pipes '" << c.ntr << "', resistances '" << c.m << "'";
    const std::string bytes = testsupport::readBytes("trub7.bas");
    EXPECT_EQ(lineCount(bytes), 3 + c.pipes + c.resistances) << c.ntr << " / " << c.m;
    const datafiles::SegmentData data = datafiles::readSegmentFile("trub7.bas");
    EXPECT_EQ(data.M, c.writtenM);
    EXPECT_EQ(data.Ntr, c.writtenNtr);
    EXPECT_EQ(data.Nref, 1);
  }
}

// Full tables are accepted and every pipe and resistance is written in SI units.
TEST(Segdata, TenPipesAndTwentyResistancesWrittenCompletely) {
  testsupport::TempDir dir;
  const Outcome r = runWith(answersFor("10", 10, "20", 20));
  ASSERT_EQ(r.status, 0);
  const std::string bytes = testsupport::readBytes("trub7.bas");
  EXPECT_EQ(lineCount(bytes), 33);
  const datafiles::SegmentData data = datafiles::readSegmentFile("trub7.bas");
  EXPECT_EQ(data.N, 7);
  ASSERT_EQ(data.Ntr, 10);
  ASSERT_EQ(data.M, 20);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(data.L(i), static_cast<float>(100 + i)) << i;
    EXPECT_EQ(data.d(i), static_cast<float>((50 + i) / 1000.0L)) << i;
    EXPECT_EQ(data.Delta(i), static_cast<float>(i / 100000.0L)) << i;
  }
  for (int j = 1; j <= 20; ++j) {
    EXPECT_EQ(data.zeta(j), static_cast<float>(j)) << j;
    EXPECT_EQ(data.dz(j), static_cast<float>((60 + j) / 1000.0L)) << j;
  }
  EXPECT_EQ(data.Z2, 10);
  EXPECT_EQ(data.P1, 500000);
  EXPECT_EQ(data.P2, 100000);
}

// One item beyond a table shows its label and question, then the storing of the answer ends the
// program with the index-out-of-range report; nothing is written.
TEST(Segdata, ItemBeyondTableEndsWithIndexFault) {
  struct Case {
    std::vector<std::string> answers;
    std::string label;
    std::string report;
  };
  std::vector<std::string> pipes = answersFor("11", 10, "1", 0);
  pipes.resize(5 + 3 * 10);
  pipes.push_back("1");  // the length of pipe 11
  std::vector<std::string> resistances = answersFor("1", 1, "21", 20);
  resistances.back() = "1";  // the coefficient of resistance 21 instead of the number
  const std::vector<Case> cases = {
      {pipes, " Тpуба - 11 ", "Error 9  at pgm-ctr: 1011 "},
      {resistances, " Местное сопpотивление - 21 ", "Error 9  at pgm-ctr: 1021 "},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    const Outcome r = runWith(c.answers);
    EXPECT_EQ(r.status, 2);
    const Screen& s = r.backend.screen();
    EXPECT_TRUE(shows(s, 6, 4, c.label, kBlinkingBlue));
    EXPECT_TRUE(shows(s, 9, 1, c.report, kGrey));
    EXPECT_EQ(r.backend.tones().size(), 0u);
    EXPECT_TRUE(folderIsEmpty());
  }
}

// A count beyond 16 bits or a real beyond single precision ends the program with the overflow
// report on the row after the answer; nothing is written.
TEST(Segdata, AnswerOutOfRangeEndsWithOverflowFault) {
  struct Case {
    std::vector<std::string> answers;
    int reportRow;
    std::string report;
  };
  std::vector<std::string> lastNumber = kExample;
  lastNumber.back() = "40000";
  const std::vector<Case> cases = {
      {{"1E39"}, 5, "Error 6  at pgm-ctr: 1001 "},                                  // Z1 on row 3
      {{"0", "10", "500", "100", "40000"}, 7, "Error 6  at pgm-ctr: 1010 "},        // pipes, row 5
      {{"0", "10", "500", "100", "0", "-40000"}, 7, "Error 6  at pgm-ctr: 1020 "},  // resistances
      {lastNumber, 4, "Error 6  at pgm-ctr: 1030 "},  // segment number on row 2
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    const Outcome r = runWith(c.answers);
    EXPECT_EQ(r.status, 2) << c.answers.back();
    EXPECT_TRUE(shows(r.backend.screen(), c.reportRow, 1, c.report, kGrey)) << c.answers.back();
    EXPECT_TRUE(folderIsEmpty());
  }
}

}  // namespace

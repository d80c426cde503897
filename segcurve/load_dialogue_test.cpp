// Tests of the dialogue and loading of segcurve: the questions and the echo of the data file on
// the screen, the choice of the file, and the stops and fatal errors before any curve is computed.
#include "load_dialogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafiles/segment_file.h"
#include "testsupport/screen_file.h"
#include "testsupport/segcurve_run.h"

namespace segcurve {
namespace {

using scripted::placed;
using scripted::ProgramRun;
using scripted::row;

const std::string kHeader = "Данные по отpезку тpубопpовода N =";
const std::string kNoData = "Данные по отpезку  N -";
const std::string kAbsent = "отсутсвуют - NNN";

// The 800 Hz tones of n beeps, and nothing else.
void expectBeeps(const ProgramRun& result, std::size_t n) {
  const auto tones = result.backend.tones();
  ASSERT_EQ(tones.size(), n);
  for (const auto& t : tones) {
    EXPECT_EQ(t.hz, 800);
    EXPECT_EQ(t.ticks, 4.5);
  }
}

// A golden screen of tests/golden/screens/segcurve/, which tests/tmux/segcurve.sh compares the
// terminal with too.
testing::AssertionResult matchesGolden(const console::Screen& s, const std::string& name) {
  return testsupport::matchesScreenFile(s, "screens/segcurve/" + name + ".screen");
}

// The questions stand at their positions in bright white, and the data file is echoed from row
// 12 in print zones, numbers in the numeric print form as the file holds them: the screen at each
// question and the echo complete, during the pause after it, as the golden files hold them.
TEST(SegcurveLoading, DialogueAndEchoOfTheDataFile) {
  testsupport::TempDir dir;
  testsupport::writeBytes("trub4.bas", scripted::workedSegmentFile());
  ProgramRun result(scripted::kWorkedAnswers);
  ASSERT_EQ(result.status, 0);
  const char* questions[] = {"density", "viscosity", "largest-flow", "segment-number", "bundle"};
  ASSERT_GE(result.backend.screensAtKeys().size(), 5u);
  for (int q = 0; q < 5; ++q)
    EXPECT_TRUE(matchesGolden(result.backend.screensAtKeys()[q], questions[q])) << questions[q];

  // The second clear is the one after the echo: the dialogue and the echo stand complete.
  ASSERT_GE(result.backend.pages().size(), 2u);
  EXPECT_TRUE(matchesGolden(result.backend.pages()[1], "echo"));
  // Two pauses of 0.35 s between the groups and 1 s after the echo, before the curve's beeps.
  const std::vector<double> sleeps = result.backend.sleeps();
  ASSERT_GE(sleeps.size(), 3u);
  EXPECT_EQ(std::vector<double>(sleeps.begin(), sleeps.begin() + 3),
            (std::vector<double>{6, 6, 18}));
}

// A segment number outside 1 ... 30 (typed, empty or not a number) stops the program with the
// brown row-4 message and three beeps, before any data file is opened.
TEST(SegcurveLoading, SegmentNumberOutsideTheRangeStops) {
  struct Case {
    std::string typed, shown;
  };
  const Case cases[] = {{"31", " 31 "}, {"0", " 0 "}, {"", " 0 "}, {"abc", " 0 "}, {"-2", "-2 "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    testsupport::TempDir dir;
    // Files under the numbers without data would be accepted, were they opened.
    for (int n : {-2, 0, 31})
      testsupport::writeBytes(datafiles::segmentFileName(n), scripted::workedSegmentFile(n));
    ProgramRun result(scripted::answers(c.typed));
    EXPECT_EQ(result.status, 1);
    const console::Screen& s = result.backend.screen();
    EXPECT_EQ(row(s, 4), placed({{4, kNoData + c.shown}, {30, kAbsent}}));
    for (int r : {1, 2, 3, 5, 12}) EXPECT_EQ(row(s, r), "") << r;
    EXPECT_EQ(s.cell(4, 4).attr, console::Attr::of(6, 0));
    EXPECT_EQ(s.cell(4, 30).attr, console::Attr::of(6, 0));
    expectBeeps(result, 3);
    EXPECT_EQ(scripted::curveFilesHere(), 0);
    // The stop for 31 is the one that the terminal test shows.
    if (c.typed == "31") {
      EXPECT_TRUE(matchesGolden(s, "stop-31"));
    }
  }
}

// A typed 2.5 is rounded to the even neighbour: segment 2 is loaded, not 3.
TEST(SegcurveLoading, HalfSegmentNumberGoesToTheEvenNeighbour) {
  testsupport::TempDir dir;
  testsupport::writeBytes("trub2.bas", scripted::workedSegmentFile(2));
  testsupport::writeBytes("trub3.bas", scripted::workedSegmentFile(3));
  ProgramRun result(scripted::answers("2.5"));
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(std::filesystem::exists("HPOT2.BAS"));
  EXPECT_FALSE(std::filesystem::exists("HPOT3.BAS"));
}

// A file of another segment is echoed in full and then refused: message, the two numbers, three
// beeps, a 4 s pause; no curve file.
TEST(SegcurveLoading, FileOfAnotherSegmentIsRefused) {
  testsupport::TempDir dir;
  testsupport::writeBytes("trub7.bas", scripted::workedSegmentFile(8));
  ProgramRun result(scripted::answers("7"));
  EXPECT_EQ(result.status, 1);

  ASSERT_GE(result.backend.pages().size(), 2u);
  const console::Screen& echo = result.backend.pages()[1];
  EXPECT_EQ(row(echo, 12), placed({{1, kHeader}, {43, " 8"}}));
  EXPECT_EQ(row(echo, 16), placed({{1, " 0"}, {15, " 10"}, {29, " 500000"}, {43, " 100000"}}));

  const console::Screen& s = result.backend.screen();
  EXPECT_EQ(row(s, 4), placed({{4, "Номеpа отpезков НЕ соответсвуют !!!!"}}));
  EXPECT_EQ(row(s, 5), "Notr%= 8 Notrez%= 7");
  EXPECT_EQ(s.rowText(5).substr(0, 20), "Notr%= 8 Notrez%= 7 ");
  EXPECT_EQ(s.cell(5, 1).attr, console::Attr::of(6, 0));
  expectBeeps(result, 3);
  const std::vector<double> sleeps = result.backend.sleeps();
  ASSERT_FALSE(sleeps.empty());
  EXPECT_EQ(sleeps.back(), 73);
  EXPECT_EQ(scripted::curveFilesHere(), 0);
}

// Faults while loading or computing end the program with the fatal error report and write no
// curve file, nor replace one that exists.
TEST(SegcurveLoading, FaultsEndWithTheFatalErrorReport) {
  std::string elevenPipes = "\"" + kHeader + "\",4\r\n1 11 1\r\n";
  for (int i = 0; i < 11; ++i) elevenPipes += "1000 0.1 0.0001\r\n";
  elevenPipes += "2 0.1\r\n0 10 500000 100000\r\n";
  std::string noRoughness = scripted::workedSegmentFile();
  noRoughness.replace(noRoughness.find("0.000100"), 8, "0.000000");
  std::string shortFile = scripted::workedSegmentFile();
  shortFile.resize(shortFile.find("        0.000"));

  struct Case {
    const char* name;
    std::string file;    // CP866 bytes of "trub4.bas"; empty: no such file
    bool utf8;           // the bytes above are UTF-8 text to convert
    std::string report;  // the whole row of the fatal error report
  };
  const Case cases[] = {
      {"missing file", "", false, "Error 53  at pgm-ctr: 210"},
      {"eleven pipes", elevenPipes, true, "Error 9  at pgm-ctr: 213"},
      {"zero roughness", noRoughness, false, "Error 11  at pgm-ctr: 313"},
      {"file ends before P1", shortFile, false, "Error 62  at pgm-ctr: 215"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool existing : {false, true}) {
      testsupport::TempDir dir;
      if (!c.file.empty())
        testsupport::writeBytes("trub4.bas", c.utf8 ? numbers::cp866(c.file) : c.file);
      if (existing) testsupport::writeBytes("HPOT4.BAS", "previous curve\r\n");
      ProgramRun result(scripted::kWorkedAnswers);
      EXPECT_EQ(result.status, 2);
      const int r = scripted::rowStartingWith(result.backend.screen(), "Error");
      EXPECT_NE(r, 0) << row(result.backend.screen(), 24);
      if (r != 0) {
        EXPECT_EQ(row(result.backend.screen(), r), c.report);
        EXPECT_EQ(result.backend.screen().cell(r, 1).attr, console::Attr::of(7, 0));
      }
      EXPECT_EQ(scripted::curveFilesHere(), existing ? 1 : 0);
      if (existing) {
        EXPECT_EQ(testsupport::readBytes("HPOT4.BAS"), "previous curve\r\n");
      }
    }
  }
}

// A file with eleven pipes is echoed up to its tenth pipe before the report.
TEST(SegcurveLoading, EleventhPipeStopsAfterTheTenthIsEchoed) {
  testsupport::TempDir dir;
  std::string file = "\"" + kHeader + "\",4\r\n1 11 1\r\n";
  for (int i = 1; i <= 11; ++i) file += std::to_string(i) + " 0.1 0.0001\r\n";
  testsupport::writeBytes("trub4.bas", numbers::cp866(file));
  ProgramRun result(scripted::kWorkedAnswers);
  ASSERT_EQ(result.status, 2);
  const console::Screen& s = result.backend.screen();
  const int report = scripted::rowStartingWith(s, "Error 9  at pgm-ctr: 213");
  const int tenth = scripted::rowStartingWith(s, " 10 ");
  EXPECT_GT(report, 0);
  EXPECT_GT(tenth, 0);
  EXPECT_LT(tenth, report);
  EXPECT_EQ(scripted::rowStartingWith(s, " 11 "), 0);
}

}  // namespace
}  // namespace segcurve

// Saving the combined curve: the status dialogue, section and segment files, the numbers refused,
// and the saved segment loaded again as a pipe of a further connection.
#include <gtest/gtest.h>

#include "datafiles/curve_file.h"
#include "numbers/cp866.h"
#include "testsupport/joincurve_run.h"
#include "testsupport/lines.h"
#include "testsupport/screen_file.h"

namespace joincurve::test {
namespace {

// The answers that load the one-pipe connection of segment 3 and reach the saving dialogue.
std::vector<std::string> onePipeThen(std::vector<std::string> saving) {
  std::vector<std::string> answers{"1", "3"};
  answers.insert(answers.end(), saving.begin(), saving.end());
  answers.push_back("");
  return answers;
}

// The status dialogue on a black-cleared screen, then a 77 Hz tone and the Enter prompt at (24,36):
// the screens of the terminal test's section run (tests/golden/screens/joincurve/), whatever the
// curves.
TEST(Saving, StatusDialogueAndClosingPrompt) {
  testsupport::TempDir dir;
  useCurve("HPOT3.BAS");
  Session run(onePipeThen({"0", "1"}));
  ASSERT_EQ(run.status, 0);
  const auto& keys = run.backend.screensAtKeys();
  ASSERT_EQ(keys.size(), 5u);
  EXPECT_TRUE(testsupport::matchesScreenFile(keys[2], "screens/joincurve/status.screen"));
  EXPECT_TRUE(testsupport::matchesScreenFile(keys[3], "screens/joincurve/section-number.screen"));
  EXPECT_TRUE(testsupport::matchesScreenFile(keys[4], "screens/joincurve/section-closing.screen"));
  const auto tones = run.backend.tones();
  ASSERT_FALSE(tones.empty());
  EXPECT_EQ(tones.back().hz, 77);
  EXPECT_EQ(tones.back().ticks, 7);
}

// Sections 1 ... 15 name "SOED<m>.BAS"; above 15 and below 1 stop with "STOP --> M>15", no file.
TEST(Saving, SectionNumbers) {
  struct Case {
    const char* m;
    const char* file;  // nullptr: the program stops
  };
  for (const Case c : {Case{"15", "SOED15.BAS"}, Case{"1", "SOED1.BAS"}, Case{"16", nullptr},
                       Case{"0", nullptr}, Case{"-3", nullptr}}) {
    SCOPED_TRACE(c.m);
    testsupport::TempDir dir;
    useCurve("HPOT3.BAS");
    Session run(onePipeThen({"0", c.m}));
    if (c.file) {
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(filesHere(), (std::vector<std::string>{"HPOT3.BAS", c.file}));
      const datafiles::Curve s = readSection(c.file);
      EXPECT_EQ(s.number, std::atoi(c.m));
      EXPECT_EQ(s.Tsoed, 0);
    } else {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(row(run.screen(), 17), "STOP --> M>15");
      EXPECT_EQ(filesHere(), std::vector<std::string>{"HPOT3.BAS"});
      expectFileIsGolden("HPOT3.BAS", "HPOT3.BAS");
    }
  }
}

// A non-zero status saves "HPOT<k>.BAS" (or "APP.BAS" for k < 1) with the status and k as typed.
TEST(Saving, SegmentNumbersAndStatus) {
  struct Case {
    const char* status;
    const char* k;
    const char* file;
  };
  const Case cases[] = {
      {"1", "7", "HPOT7.BAS"}, {"2", "7", "HPOT7.BAS"}, {"-1", "30", "HPOT30.BAS"},
      {"1", "1", "HPOT1.BAS"}, {"1", "0", "APP.BAS"},   {"1", "-5", "APP.BAS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.status) + " " + c.k);
    testsupport::TempDir dir;
    useCurve("HPOT3.BAS");
    Session run(onePipeThen({c.status, c.k}));
    ASSERT_EQ(run.status, 0);
    const std::string bytes = testsupport::readBytes(c.file);
    const std::vector<std::string> lines = testsupport::linesOf(bytes);
    // The first line, Nint, the column header, five rows and the closing line, each ended by CR LF.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_TRUE(bytes.ends_with("\r\n"));
    EXPECT_EQ(lines[0], numbers::cp866("\""
                                       "Характеристики соединения. Cтатус - ОТРЕЗОК"
                                       "\"," +
                                       std::string(c.status)));
    EXPECT_EQ(lines[8], numbers::cp866("\""
                                       "Это характеристики участка сложного ветвления"
                                       "\"," +
                                       std::string(c.k)));
  }
}

// A segment number above 30 shows the message on row 18, waits 3 s and asks again over the old
// answer (the screen of the terminal test).
TEST(Saving, SegmentNumberAbove30IsAskedAgain) {
  testsupport::TempDir dir;
  useCurve("HPOT3.BAS");
  Session run(onePipeThen({"1", "31", "5"}));
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(testsupport::matchesScreenFile(run.backend.screensAtKeys().at(4),
                                             "screens/joincurve/new-segment-again.screen"));
  const auto sleeps = run.backend.sleeps();
  EXPECT_NE(std::find(sleeps.begin(), sleeps.end(), 55.0), sleeps.end());
  EXPECT_TRUE(std::filesystem::exists("HPOT5.BAS"));
  EXPECT_FALSE(std::filesystem::exists("APP.BAS"));
}

// A segment saved with status 1 loads again with segment number 1 and elevations 0.
TEST(Saving, SavedSegmentLoadsAgainAsAPipe) {
  testsupport::TempDir dir;
  useCurve("HPOT3.BAS");
  ASSERT_EQ(Session(onePipeThen({"1", "7"})).status, 0);
  const datafiles::Curve pipe = datafiles::readCurveFile("HPOT7.BAS");
  EXPECT_EQ(pipe.number, 1);
  ASSERT_EQ(pipe.Nint, 4);
  EXPECT_EQ(pipe.Z1, 0);
  EXPECT_EQ(pipe.Z2, 0);
  EXPECT_EQ(pipe.Q(5), 4);
  EXPECT_EQ(pipe.Hw(5), 8);
  EXPECT_EQ(pipe.Hpotr(5), 15);
  EXPECT_EQ(pipe.Hrasp(5), 5);
  Session again({"1", "7", "0", "1", ""});
  ASSERT_EQ(again.status, 0);
  EXPECT_EQ(row(again.lastPage(), 8),
            "   "
            "Данные пеpвой тpубы соединения введены"
            " 1");
}

// A parallel pair saved as segment 9, then in series with segment 1 as section 5: the golden files.
TEST(Saving, NestedConnection) {
  testsupport::TempDir dir;
  useCurve("HPOT1.BAS");
  useCurve("HPOT3.BAS");
  ASSERT_EQ(Session({"2", "3", "3", "2", "1", "9", ""}).status, 0);
  expectFileIsGolden("HPOT9.BAS", "parallel.HPOT9.BAS");
  ASSERT_EQ(Session({"2", "9", "1", "1", "0", "5", ""}).status, 0);
  expectFileIsGolden("SOED5.BAS", "nested.SOED5.BAS");
}

}  // namespace
}  // namespace joincurve::test

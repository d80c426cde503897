// Tests of the curve tabulation of segcurve: the curve file of the worked example byte for byte,
// the table on the screen, the bundle count, a zero maximum flow rate and the closing prompt.
#include "curve_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "testsupport/lines.h"
#include "testsupport/screen_file.h"
#include "testsupport/segcurve_run.h"

namespace segcurve {
namespace {

using scripted::placed;
using scripted::ProgramRun;
using scripted::row;

const std::string kFlow = "Q (л/c)=";
const std::string kHw = "Hw (м) =";
const std::string kHpotr = "Hпотр (м)=";
const std::string kHrasp = "Hpасп (m)=";

// The expected screen row of one point: flow rate of one chain and the three heads.
std::string pointRow(const std::string& Q, const std::string& Hw, const std::string& Hpotr,
                     const std::string& Hrasp) {
  return placed({{1, kFlow + Q}, {20, kHw + Hw}, {39, kHpotr + Hpotr}, {60, kHrasp + Hrasp}});
}

using testsupport::linesOf;

// Runs segcurve on the worked example's data file with the given answers.
struct WorkedRun {
  explicit WorkedRun(const std::vector<std::string>& answers) {
    testsupport::writeBytes("trub4.bas", scripted::fixture("trub4.bas"));
    result = std::make_unique<ProgramRun>(answers);
  }
  testsupport::TempDir dir;
  std::unique_ptr<ProgramRun> result;
};

// The worked example writes "HPOT4.BAS" exactly as the golden file holds it (25 record lines in
// CP866 with CR LF); a mismatch leaves the actual bytes beside the test's working folder for
// review.
TEST(SegcurveCurve, WorkedExampleCurveFileMatchesTheGolden) {
  WorkedRun w(scripted::kWorkedAnswers);
  ASSERT_EQ(w.result->status, 0);
  const std::string actual = testsupport::readBytes("HPOT4.BAS");
  const std::string golden = scripted::fixture("HPOT4.BAS");
  ASSERT_FALSE(golden.empty());
  const std::string review = (w.dir.path().parent_path() / "HPOT4.BAS.actual").string();
  if (actual != golden) testsupport::writeBytes(review, actual);
  EXPECT_EQ(actual, golden) << "actual bytes in " << review;
  EXPECT_EQ(linesOf(actual).size(), 25u);
}

// Point i stands on row i + 1 with its four items at columns 1, 20, 39 and 60; the title follows
// on row 1 after the table; the closing prompt waits at (24, 55) after two beeps, and its Enter
// scrolls the screen up by one row: the screens as the golden files of
// tests/golden/screens/segcurve/ hold them (tests/tmux/segcurve.sh compares the terminal with them
// too).
TEST(SegcurveCurve, TableTitleAndPromptOnTheScreen) {
  WorkedRun w(scripted::kWorkedAnswers);
  ASSERT_EQ(w.result->status, 0);
  ASSERT_FALSE(w.result->backend.screensAtKeys().empty());
  EXPECT_TRUE(testsupport::matchesScreenFile(w.result->backend.screensAtKeys().back(),
                                             "screens/segcurve/table.screen"));
  EXPECT_TRUE(
      testsupport::matchesScreenFile(w.result->backend.screen(), "screens/segcurve/end.screen"));

  const auto tones = w.result->backend.tones();
  ASSERT_EQ(tones.size(), 2u);
  for (const auto& t : tones) EXPECT_EQ(t.hz, 800);
  // 0.35 s, 0.35 s and 1 s of the loading, then the two beeps' waits.
  EXPECT_EQ(w.result->backend.sleeps(), (std::vector<double>{6, 6, 18, 8, 8}));
}

// With three chains in the bundle the file's flow rates are three times those of one chain,
// while the screen and every head are those of a single chain.
TEST(SegcurveCurve, BundleCountMultipliesOnlyTheFileFlowRates) {
  const std::vector<std::string> golden = linesOf(scripted::fixture("HPOT4.BAS"));
  WorkedRun w(scripted::answers("4", "10", "3"));
  ASSERT_EQ(w.result->status, 0);
  const std::vector<std::string> actual = linesOf(testsupport::readBytes("HPOT4.BAS"));
  ASSERT_EQ(actual.size(), golden.size());
  EXPECT_EQ(actual[3].substr(11, 11), "     0.0000");
  EXPECT_EQ(actual[4].substr(11, 11), "     1.5000");
  EXPECT_EQ(actual[13].substr(11, 11), "    15.0000");
  EXPECT_EQ(actual[23].substr(11, 11), "    30.0000");
  for (std::size_t k = 3; k < 24; ++k) {
    EXPECT_EQ(actual[k].substr(0, 11), golden[k].substr(0, 11)) << k;
    EXPECT_EQ(actual[k].substr(22), golden[k].substr(22)) << k;
  }
  const console::Screen& s = w.result->backend.screensAtKeys().back();
  EXPECT_EQ(row(s, 22), pointRow(" 10.000", "  18.15", "  38.35", "  22.82"));
}

// Heads too wide for their fields take the overflow form ('%' and the numeric print form) on the
// screen; in the file they are written as one blank and the value, so that the curve still reads
// back field by field. On the screen the label and the field are separate items: an
// overflowed required head runs under the next label at column 60, and an overflowed available
// head, too long for the rest of its row, moves alone to column 1 of the row below.
TEST(SegcurveCurve, OverflowedHeadsOnTheScreenStaySeparableInTheFile) {
  testsupport::TempDir dir;
  std::string data = scripted::fixture("trub4.bas");
  const std::size_t at = data.find("       10.000");
  ASSERT_NE(at, std::string::npos);
  data.replace(at, 13, "   999999.000");  // Z2: required head above 1000000 m
  testsupport::writeBytes("trub4.bas", data);
  ProgramRun result(scripted::kWorkedAnswers);
  ASSERT_EQ(result.status, 0);

  const console::Screen& s = result.backend.screensAtKeys().back();
  EXPECT_EQ(row(s, 22), placed({{1, kFlow + " 10.000"},
                                {20, kHw + "  18.15"},
                                {39, kHpotr + "%1000027.37"},
                                {60, kHrasp}}));
  EXPECT_EQ(row(s, 23), "%-999966.1875");

  const std::vector<std::string> file = linesOf(testsupport::readBytes("HPOT4.BAS"));
  ASSERT_EQ(file.size(), 25u);
  EXPECT_EQ(file[23], "    21.0000    10.0000    18.1529 1000027.3750 -999966.1875");
  EXPECT_EQ(file[24], "    0.00 999999.00");
}

// A maximum flow rate of 0 computes all 21 points at 1e-9 m³/s: zero flow rates everywhere and
// the same heads at every point.
TEST(SegcurveCurve, ZeroMaximumFlowRepeatsTheFirstPoint) {
  WorkedRun w(scripted::answers("4", "0"));
  ASSERT_EQ(w.result->status, 0);
  const std::vector<std::string> file = linesOf(testsupport::readBytes("HPOT4.BAS"));
  ASSERT_EQ(file.size(), 25u);
  const console::Screen& s = w.result->backend.screensAtKeys().back();
  for (int i = 1; i <= 21; ++i) {
    EXPECT_EQ(file[2 + i].substr(11), "     0.0000     0.0000    20.1937    40.9684") << i;
    EXPECT_EQ(row(s, i + 1), pointRow("  0.000", "   0.00", "  20.19", "  40.97")) << i;
  }
}

}  // namespace
}  // namespace segcurve

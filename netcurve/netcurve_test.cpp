// Scripted runs of netcurve on hand-made section curve files: the dialogue, the loading messages,
// the running display, the timing and the pipeline curve file "HPTSUM.BAS".
#include "netcurve/netcurve.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "numbers/cp866.h"
#include "numbers/numform.h"
#include "testsupport/golden.h"
#include "testsupport/lines.h"
#include "testsupport/recording_backend.h"
#include "testsupport/screen_file.h"
#include "testsupport/temp_dir.h"

namespace netcurve {
namespace {

using numbers::cp866;
using testsupport::readBytes;

// One row of a section curve: Q (l/s), Hw, Hpotr, Hrasp (m).
struct Row {
  float Q, Hw, Hpotr, Hrasp;
};

// Rows 1 ... n, row i made from k = i - 1.
std::vector<Row> rows(int n, const std::function<Row(float)>& of) {
  std::vector<Row> r;
  for (int i = 1; i <= n; ++i) r.push_back(of(static_cast<float>(i - 1)));
  return r;
}

// Five fields of 12 characters with four decimals, as the section and pipeline files hold them.
std::string rowLine(float i, float Q, float Hw, float Hpotr, float Hrasp) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%12.4f%12.4f%12.4f%12.4f%12.4f\r\n", i, Q, Hw, Hpotr, Hrasp);
  return buf;
}

// A section curve file as the connection program saves it: zoned m, Tsoed, Nint; the column
// header; one row line per row; the m line and the connection title.
void writeSection(const std::string& name, int m, int Tsoed, const std::vector<Row>& r) {
  const int Nint = static_cast<int>(r.size()) - 1;
  char first[64];
  std::snprintf(first, sizeof first, " %d %*s %d %*s %d \r\n", m, 11, "", Tsoed, 11, "", Nint);
  std::string bytes = first;
  bytes += "\"      i           Q          Hw         Hpotr        Hrasp\"\r\n";
  for (std::size_t i = 0; i < r.size(); ++i)
    bytes += rowLine(static_cast<float>(i + 1), r[i].Q, r[i].Hw, r[i].Hpotr, r[i].Hrasp);
  bytes += "\"m=\"," + std::to_string(m) + "\r\n\"title\"\r\n";
  testsupport::writeBytes(name, bytes);
}

using testsupport::linesOf;
using testsupport::RecordingBackend;

struct Outcome {
  int status;
  RecordingBackend backend;
  std::vector<std::string> notes;  // for standard error
};

// Runs netcurve with the given answers (Nuch, Ttrub, Za, Zb, the closing Enter).
Outcome runWith(const std::vector<std::string>& answers) {
  RecordingBackend b(answers);
  ending::Ending ending;
  const int status = console::runProgram(b, netcurve::run, &ending);
  return {status, std::move(b), ending.notes};
}

// The running display after its last row: shown during the 1.2 s wait of 22 ticks.
const console::Screen& display(const Outcome& o) { return o.backend.screenAtWait(22); }

// Section 1: Q = k (0 ... 20), Hw 0.125 k, Hpotr 20 + 0.5 k, Hrasp 60 - 0.5 k.
std::vector<Row> firstSection() {
  return rows(21, [](float k) { return Row{k, 0.125f * k, 20 + 0.5f * k, 60 - 0.5f * k}; });
}
// A section reaching twice as far (Q = 2k) with Hw = 0.25 Q, so 0.25 k at section 1's k-th flow.
std::vector<Row> longSection() {
  return rows(21, [](float k) { return Row{2 * k, 0.5f * k, 5 + 0.5f * k, 7 - 0.5f * k}; });
}

// A golden screen of tests/golden/screens/netcurve/, which tests/tmux/netcurve.sh compares the
// terminal with too.
testing::AssertionResult matchesGolden(const console::Screen& s, const std::string& name,
                                       testsupport::ScreenPart part = {}) {
  return testsupport::matchesScreenFile(s, "screens/netcurve/" + name + ".screen", part);
}

// The two runs that tests/tmux/netcurve.sh makes in a real terminal on the worked chain's section
// files: the distributing pipeline of the two sections between nodes at 2 and 7 m, and a
// collecting one of three sections whose third file is missing. Their screens at the questions,
// in the pauses after the loading messages and the running display, and at the end.
TEST(Netcurve, ScreensOfTheTerminalRunsMatchTheGoldens) {
  struct Shown {
    char
        at;  // 'k': the screen at the given answer's question, 'w': at the given wait, 'e': the end
    int index;
    const char* golden;
  };
  struct Run {
    std::vector<std::string> answers;
    int status;
    std::vector<Shown> screens;
  };
  const Run runs[] = {
      {{"2", "1", "2", "7", ""},
       0,
       {{'k', 0, "count"},
        {'k', 1, "type"},
        {'k', 2, "za"},
        {'k', 3, "zb"},
        {'w', 1, "first-loaded"},  // the pause after the message, before section 2's beeps
        {'w', 4, "second-loaded"},
        {'w', 26, "display"},  // the 1.2 s after the last row
        {'k', 4, "closing"},
        {'e', 0, "end"}}},
      {{"3", "2", "7", "2"},
       2,
       {{'k', 2, "collecting-za"}, {'k', 3, "collecting-zb"}, {'e', 0, "missing-third"}}},
  };
  for (const Run& r : runs) {
    testsupport::TempDir dir;
    testsupport::useGolden("chain/SOED1.BAS", "SOED1.BAS");
    testsupport::useGolden("chain/SOED2.BAS", "SOED2.BAS");
    const Outcome o = runWith(r.answers);
    EXPECT_EQ(o.status, r.status);
    for (const Shown& c : r.screens) {
      SCOPED_TRACE(c.golden);
      const console::Screen& s = c.at == 'k'   ? o.backend.screensAtKeys().at(c.index)
                                 : c.at == 'w' ? o.backend.waits().at(c.index).second
                                               : o.backend.screen();
      EXPECT_TRUE(matchesGolden(s, c.golden));
    }
  }
}

// Two sections, Za 10 and Zb 25: every required head is section 1's plus section 2's head loss
// at the same flow rate plus 15, every available head section 1's minus both; the display shows
// the four columns in print zones and the file holds the same rows.
TEST(Netcurve, TwoSectionsAddHeadLossAndElevationDifference) {
  testsupport::TempDir dir;
  writeSection("SOED1.BAS", 1, 1, firstSection());
  writeSection("SOED2.BAS", 2, 1, longSection());
  const Outcome o = runWith({"2", "1", "10", "25", ""});
  ASSERT_EQ(o.status, 0);

  const std::vector<std::string> lines = linesOf(readBytes("HPTSUM.BAS"));
  ASSERT_EQ(lines.size(), 25u);
  for (int I = 1; I <= 21; ++I) {
    const float k = static_cast<float>(I - 1);
    EXPECT_EQ(lines[I + 2] + "\r\n",
              rowLine(static_cast<float>(I), k, 0, 20 + 0.5f * k + 0.25f * k + 15,
                      60 - 0.5f * k - 0.25f * k - 15))
        << "row " << I;
  }
  const console::Screen& s = display(o);
  EXPECT_EQ(s.rowTextTrimmed(1), " 1             0             35            45");
  EXPECT_EQ(s.rowTextTrimmed(9), " 9             8             41            39");
  EXPECT_EQ(s.rowTextTrimmed(21), " 21            20            50            30");
  EXPECT_EQ(s.rowTextTrimmed(22), "");
}

// The pipeline curve file of two sections with Nint 20: the text and the typed count, Nint, the
// column header, 21 row lines with Hw 0, and the closing zoned line of two zeros, byte for byte.
TEST(Netcurve, PipelineFileBytes) {
  testsupport::TempDir dir;
  writeSection("SOED1.BAS", 1, 1, firstSection());
  writeSection("SOED2.BAS", 2, 1, longSection());
  ASSERT_EQ(runWith({"2", "1", "0", "0", ""}).status, 0);
  std::string expected =
      "\"" + cp866("Это кривая потребного напора сложного тpубопровода") + "\",2\r\n";
  expected += " 20 \r\n";
  expected += "\"" + cp866("       i          Q           Hw        Hпотp       Hpасп") + "\"\r\n";
  for (int I = 1; I <= 21; ++I) {
    const float k = static_cast<float>(I - 1);
    expected += rowLine(static_cast<float>(I), k, 0, 20 + 0.75f * k, 60 - 0.75f * k);
  }
  expected += " 0 " + std::string(11, ' ') + " 0 \r\n";
  EXPECT_EQ(readBytes("HPTSUM.BAS"), expected);
}

// Section 2 ending at a smaller flow rate than section 1 (Q up to 10 against 20): from the first
// row whose flow rate is at or above all of section 2's, Hpotr and Hrasp are 0 in the file, and a
// note for standard error says which rows they are, why and what to do.
TEST(Netcurve, FlowBeyondSecondSectionGivesZeroHeads) {
  testsupport::TempDir dir;
  writeSection("SOED1.BAS", 1, 1, firstSection());
  writeSection("SOED2.BAS", 2, 1, rows(21, [](float k) {
                 return Row{0.5f * k, 0.125f * k, 0, 0};  // Hw = 0.25 Q
               }));
  const Outcome o = runWith({"2", "1", "10", "25", ""});
  ASSERT_EQ(o.status, 0);
  EXPECT_EQ(o.notes, (std::vector<std::string>{
                         "rows 12 ... 21 of HPTSUM.BAS (11 ... 20 l/s) lie beyond the curve of "
                         "section 2, which ends at 10 l/s: their Hpotr and Hrasp of 0 are not "
                         "computed heads; compute section 2's segments with a largest flow rate "
                         "of at least 20 l/s"}));
  const std::vector<std::string> lines = linesOf(readBytes("HPTSUM.BAS"));
  ASSERT_EQ(lines.size(), 25u);
  for (int I = 1; I <= 21; ++I) {
    const float k = static_cast<float>(I - 1);
    const bool beyond = k > 10;  // section 2's last row, Q = 10, still lies on its curve
    EXPECT_EQ(lines[I + 2] + "\r\n",
              rowLine(static_cast<float>(I), k, 0, beyond ? 0 : 20 + 0.75f * k + 15,
                      beyond ? 0 : 60 - 0.75f * k - 15))
        << "row " << I;
  }
}

// Sections that end at the same largest flow rate as section 1 (the typical road: every segment
// computed with the same largest flow rate) give the last row the head losses of their own last
// rows, with two, three and four sections alike; every other row is interpolated as before.
TEST(Netcurve, SectionsEndingAtTheSameFlowRateKeepTheLastRow) {
  struct Case {
    const char* Nuch;
    float slope;  // the pipeline's Hpotr is 35 + slope * k
    bool hrasp;   // Hrasp = 45 - 0.75 k with two sections, else 0
  } cases[] = {{"2", 0.75f, true}, {"3", 1.25f, false}, {"4", 2.25f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Nuch);
    testsupport::TempDir dir;
    // All four sections reach Q = 20 in row 21; their head losses are 0.25 k, 0.5 k and k.
    writeSection("SOED1.BAS", 1, 1, firstSection());
    writeSection("SOED2.BAS", 2, 1, rows(21, [](float k) { return Row{k, 0.25f * k, 0, 0}; }));
    writeSection("SOED3.BAS", 3, 1, rows(21, [](float k) { return Row{k, 0.5f * k, 0, 0}; }));
    writeSection("SOED4.BAS", 4, 1, rows(21, [](float k) { return Row{k, k, 0, 0}; }));
    const Outcome o = runWith({c.Nuch, "1", "10", "25", ""});
    ASSERT_EQ(o.status, 0);
    EXPECT_EQ(o.notes, std::vector<std::string>{});  // no row lies beyond a section
    const std::vector<std::string> lines = linesOf(readBytes("HPTSUM.BAS"));
    ASSERT_EQ(lines.size(), 25u);
    for (int I = 1; I <= 21; ++I) {
      const float k = static_cast<float>(I - 1);
      EXPECT_EQ(lines[I + 2] + "\r\n", rowLine(static_cast<float>(I), k, 0, 35 + c.slope * k,
                                               c.hrasp ? 45 - 0.75f * k : 0))
          << "row " << I;
    }
  }
  // Row 21 written out: 50, 60 and 80 m of required head.
  testsupport::TempDir dir;
  writeSection("SOED1.BAS", 1, 1, firstSection());
  writeSection("SOED2.BAS", 2, 1, rows(21, [](float k) { return Row{k, 0.25f * k, 0, 0}; }));
  ASSERT_EQ(runWith({"2", "1", "10", "25", ""}).status, 0);
  const std::vector<std::string> lines = linesOf(readBytes("HPTSUM.BAS"));
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[23], "     21.0000     20.0000      0.0000     50.0000     30.0000");
}

// Three sections: the head losses of sections 2 and 3 are both added, Hrasp is 0 throughout, the
// display has three columns, and "SOED4.BAS" (here too short to be read) is left alone.
TEST(Netcurve, ThreeSectionsLeaveAvailableHeadZero) {
  testsupport::TempDir dir;
  writeSection("SOED1.BAS", 1, 1, firstSection());
  writeSection("SOED2.BAS", 2, 1, longSection());
  writeSection("SOED3.BAS", 3, 2, rows(21, [](float k) { return Row{4 * k, k, 0, 0}; }));
  testsupport::writeBytes("SOED4.BAS", " 4 ");
  const Outcome o = runWith({"3", "1", "10", "25", ""});
  ASSERT_EQ(o.status, 0);
  const std::vector<std::string> lines = linesOf(readBytes("HPTSUM.BAS"));
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "\"" + cp866("Это кривая потребного напора сложного тpубопровода") + "\",3");
  for (int I = 1; I <= 21; ++I) {
    const float k = static_cast<float>(I - 1);  // w2 = 0.25 k, w3 = 0.25 k
    EXPECT_EQ(lines[I + 2] + "\r\n", rowLine(static_cast<float>(I), k, 0, 20 + k + 15, 0))
        << "row " << I;
  }
  EXPECT_EQ(display(o).rowTextTrimmed(9), " 9             8             43");
  EXPECT_EQ(o.backend.tones().size(), 1u + 2 + 3 + 1);
}

// Four sections announced one by one and a missing "SOED4.BAS": the fatal error report (file not
// found) follows the third section's message, after 1 + 2 + 3 beeps, and nothing is written.
TEST(Netcurve, MissingFourthSectionIsFatalAfterThreeAnnounced) {
  testsupport::TempDir dir;
  writeSection("SOED1.BAS", 1, 1, firstSection());
  writeSection("SOED2.BAS", 2, 1, longSection());
  writeSection("SOED3.BAS", 3, 1, longSection());
  const Outcome o = runWith({"4", "1", "10", "25", ""});
  EXPECT_EQ(o.status, 2);
  const console::Screen& s = o.backend.screen();
  EXPECT_EQ(s.rowTextTrimmed(7), "   " + cp866("Данные тpетьего участка введены"));
  EXPECT_EQ(s.cell(7, 4).attr, console::Attr::of(11, 0));
  EXPECT_EQ(s.rowTextTrimmed(9), "Error 53  at pgm-ctr: 230");
  EXPECT_EQ(o.backend.tones().size(), 6u);
  EXPECT_FALSE(std::filesystem::exists("HPTSUM.BAS"));
}

// The dialogue screen of both pipeline types: title, the two questions and the type legend, and
// the node texts at column 42 beside the elevation questions (two blanks before Za and Zb for the
// distributing type, one for the collecting type), as the golden files of the terminal test's runs
// hold them; both types give the same file.
TEST(Netcurve, PipelineTypeChangesOnlyTheNodeTexts) {
  struct Case {
    const char* Ttrub;
    std::vector<std::string> answers;  // those of the terminal test, up to the question for Zb
    const char* golden;                // the screen at that question
  } cases[] = {
      {"1", {"2", "1", "2"}, "zb"},
      {"2", {"3", "2", "7"}, "collecting-zb"},
  };
  std::string files[2];
  for (int t = 0; t < 2; ++t) {
    const Case& c = cases[t];
    SCOPED_TRACE(c.Ttrub);
    {
      testsupport::TempDir dir;
      const Outcome o = runWith(c.answers);
      ASSERT_EQ(o.backend.screensAtKeys().size(), 4u);
      EXPECT_TRUE(matchesGolden(o.backend.screensAtKeys()[3], c.golden));
    }
    testsupport::TempDir dir;
    writeSection("SOED1.BAS", 1, 1, firstSection());
    writeSection("SOED2.BAS", 2, 1, longSection());
    const Outcome o = runWith({"2", c.Ttrub, "10", "25", ""});
    ASSERT_EQ(o.status, 0);
    files[t] = readBytes("HPTSUM.BAS");
  }
  EXPECT_FALSE(files[0].empty());
  EXPECT_EQ(files[0], files[1]);
}

// A section saved from a branched connection has Hw 0 on every row and adds no head loss: the
// required head is section 1's plus Zb - Za, the available head section 1's minus it.
TEST(Netcurve, BranchedSectionAddsNoHeadLoss) {
  testsupport::TempDir dir;
  writeSection("SOED1.BAS", 1, 1, firstSection());
  writeSection("SOED2.BAS", 2, 3, rows(21, [](float k) { return Row{2 * k, 0, 10 + k, 0}; }));
  ASSERT_EQ(runWith({"2", "1", "10", "25", ""}).status, 0);
  const std::vector<std::string> lines = linesOf(readBytes("HPTSUM.BAS"));
  ASSERT_EQ(lines.size(), 25u);
  for (int I = 1; I <= 21; ++I) {
    const float k = static_cast<float>(I - 1);
    EXPECT_EQ(lines[I + 2] + "\r\n",
              rowLine(static_cast<float>(I), k, 0, 20 + 0.5f * k + 15, 60 - 0.5f * k - 15))
        << "row " << I;
  }
}

// The section count outside 2 ... 4 ends silently with no file (a stop, status 1) after the
// sections it loads: 5 or more loads four sections, 1 or less two (no third file needed). A count
// of 2 computes and writes the typed count.
TEST(Netcurve, SectionCountOutsideTwoToFour) {
  struct Case {
    const char* Nuch;
    bool writes;
    std::size_t beeps;
  } cases[] = {{"5", false, 1 + 2 + 3 + 4},
               {"7", false, 10},
               {"1", false, 3},
               {"0", false, 3},
               {"-2", false, 3},
               {"2", true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Nuch);
    testsupport::TempDir dir;
    writeSection("SOED1.BAS", 1, 1, firstSection());
    writeSection("SOED2.BAS", 2, 1, longSection());
    if (c.beeps > 3) {
      writeSection("SOED3.BAS", 3, 1, longSection());
      writeSection("SOED4.BAS", 4, 1, longSection());
    }
    const Outcome o = runWith({c.Nuch, "1", "10", "25", ""});
    EXPECT_EQ(o.status, c.writes ? 0 : 1);  // a stop, silent on screen
    std::size_t beeps = 0;
    for (const auto& t : o.backend.tones()) beeps += t.hz == 800;
    EXPECT_EQ(beeps, c.beeps);
    if (c.writes) {
      const std::vector<std::string> lines = linesOf(readBytes("HPTSUM.BAS"));
      ASSERT_EQ(lines.size(), 25u);
      EXPECT_EQ(lines[0], "\"" + cp866("Это кривая потребного напора сложного тpубопровода") +
                              "\"," + c.Nuch);
      EXPECT_EQ(lines[3 + 8] + "\r\n", rowLine(9, 8, 0, 41, 39));  // two-section row with Hrasp
    } else {
      EXPECT_FALSE(std::filesystem::exists("HPTSUM.BAS"));
      EXPECT_EQ(o.backend.screen().rowTextTrimmed(7),
                "   " + cp866(c.beeps > 3 ? "Данные четвеpтого участка введены"
                                          : "Данные втоpого участка введены"));
      EXPECT_EQ(o.backend.screensAtKeys().size(), 4u);  // no closing Enter is asked for
    }
  }
}

// The timing of a two-section run: k beeps and 0.5 s for section k, 0.2 s a display row, 1.2 s
// after the last, then the 77 Hz tone of 10 ticks that the end waits for; the screen is cleared in
// black on black before the prompt "Enter" at (22, 5).
TEST(Netcurve, TimingTonesAndClosingPrompt) {
  testsupport::TempDir dir;
  writeSection("SOED1.BAS", 1, 1, firstSection());
  writeSection("SOED2.BAS", 2, 1, longSection());
  const Outcome o = runWith({"2", "1", "10", "25", ""});
  ASSERT_EQ(o.status, 0);
  std::vector<double> expected = {8, 9, 8, 8, 9};
  expected.insert(expected.end(), 21, 4);
  expected.push_back(22);
  expected.push_back(10);
  EXPECT_EQ(o.backend.sleeps(), expected);
  const auto tones = o.backend.tones();
  ASSERT_EQ(tones.size(), 4u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(tones[k].hz, 800);
    EXPECT_EQ(tones[k].ticks, 4.5);
  }
  EXPECT_EQ(tones[3].hz, 77);
  EXPECT_EQ(tones[3].ticks, 10);

  // The screen after the closing Enter, that of the terminal test whatever the sections.
  EXPECT_TRUE(matchesGolden(o.backend.screen(), "end"));
}

// The last section file read decides Nint: a second section of 10 intervals limits the pipeline
// curve to 11 rows.
TEST(Netcurve, LastSectionFileDecidesNint) {
  testsupport::TempDir dir;
  writeSection("SOED1.BAS", 1, 1, firstSection());
  writeSection("SOED2.BAS", 2, 1, rows(11, [](float k) { return Row{4 * k, k, 0, 0}; }));
  const Outcome o = runWith({"2", "1", "10", "25", ""});
  ASSERT_EQ(o.status, 0);
  const std::vector<std::string> lines = linesOf(readBytes("HPTSUM.BAS"));
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[1], " 10 ");
  EXPECT_EQ(lines[13] + "\r\n", rowLine(11, 10, 0, 20 + 5 + 2.5f + 15, 60 - 5 - 2.5f - 15));
  EXPECT_EQ(display(o).rowTextTrimmed(12), "");
}

// The colours of the running display: the screen is cleared while the loading messages' 11/0 is
// still set and only then is 7/0 chosen, so the rows and the blanks that the zone separators write
// stand in 7/0 on cells that the clear left in 11/0; the loading message itself is 11/0 on a screen
// cleared in 7/0.
TEST(Netcurve, RunningDisplayIsPrintedInGreyOnAScreenClearedInCyan) {
  testsupport::TempDir dir;
  writeSection("SOED1.BAS", 1, 1, firstSection());
  writeSection("SOED2.BAS", 2, 1, longSection());
  const Outcome o = runWith({"2", "1", "10", "25", ""});
  ASSERT_EQ(o.status, 0);

  // After section 1's message: the screen of the terminal test whatever the sections.
  EXPECT_TRUE(matchesGolden(o.backend.screenAtWait(9), "first-loaded"));

  const console::Screen& s = display(o);  // row 1 reads ' 1 ', ' 0 ', ' 35 ', ' 45 ' in zones
  const console::Attr grey = console::Attr::of(7, 0), cyan = console::Attr::of(11, 0);
  for (int col : {1, 2, 3, 4, 14, 15, 29, 43, 46}) EXPECT_EQ(s.cell(1, col).attr, grey) << col;
  for (int col : {47, 80}) EXPECT_EQ(s.cell(1, col).attr, cyan) << col;
  EXPECT_EQ(s.cell(22, 1).attr, cyan);
  EXPECT_EQ(s.cell(24, 80).attr, cyan);
}

// Faults met while the pipeline is computed end the run with the fatal error report and leave no
// pipeline curve file: equal first flow rates of section 2 below section 1's flow rate (division
// by zero, before row 1 is shown), an exhausted search with Nint 58 (index out of range, after the
// 15 rows inside section 2's curve have been shown; Nint 57 still fits the tables), and a section
// file that ends early. The report stands on the row after the cursor's.
TEST(Netcurve, FaultsDuringTheCalculationWriteNothing) {
  // Section 1 of n rows at Q = k; a section 2 of n rows reaching a quarter as far; a section 2
  // whose first two flow rates are both 1.
  const auto flat = [](int n) { return rows(n, [](float k) { return Row{k, 0, 1, 1}; }); };
  const auto quarter = [](int n) { return rows(n, [](float k) { return Row{k / 4, 0, 0, 0}; }); };
  const std::vector<Row> equalFirst = rows(21, [](float k) { return Row{k < 1 ? 1 : k, k, 0, 0}; });
  struct Case {
    const char* what;
    std::vector<Row> first, second;
    bool shortSecond;
    const char* report;  // the whole row of the fatal error report, or "" for a normal end
    int reportRow;
  } cases[] = {
      {"equal first flow rates", firstSection(), equalFirst, false, "Error 11  at pgm-ctr: 370", 2},
      {"exhausted search, Nint 58", flat(59), quarter(59), false, "Error 9  at pgm-ctr: 370", 17},
      {"Nint 57 still fits", flat(58), quarter(58), false, "", 0},
      {"short section file", firstSection(), longSection(), true, "Error 62  at pgm-ctr: 233", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    writeSection("SOED1.BAS", 1, 1, c.first);
    writeSection("SOED2.BAS", 2, 1, c.second);
    if (c.shortSecond) {
      const std::string bytes = readBytes("SOED2.BAS");
      testsupport::writeBytes("SOED2.BAS", bytes.substr(0, bytes.find("\r\n      5.0000")));
    }
    const Outcome o = runWith({"2", "1", "0", "0", ""});
    if (c.report[0] == '\0') {
      EXPECT_EQ(o.status, 0);
      EXPECT_TRUE(std::filesystem::exists("HPTSUM.BAS"));
      continue;
    }
    EXPECT_EQ(o.status, 2);
    EXPECT_FALSE(std::filesystem::exists("HPTSUM.BAS"));
    EXPECT_EQ(o.backend.screen().rowTextTrimmed(c.reportRow), c.report);
  }
}

}  // namespace
}  // namespace netcurve

// Loading the curves to draw through the data file readers, the list of a folder's curve files,
// the pump point files and the choice of curves typed in the dialogue.
#include "plot_curve.h"

#include <gtest/gtest.h>

#include "dialogue.h"
#include "numbers/cp866.h"
#include "pump_choice.h"
#include "testsupport/faults.h"
#include "testsupport/golden.h"
#include "testsupport/temp_dir.h"

namespace curveplot {
namespace {

using numbers::cp866;

// Each kind of file through its reader: the segment's title with its number, the section's
// connection title from its last line, the pipeline's first line; Hrasp is drawn where some row
// has it (all of the chain's files do).
TEST(PlotCurves, EachFileThroughItsReader) {
  struct Case {
    const char* file;
    const char* title;
    double lastQ, lastHpotr;
  };
  const Case cases[] = {
      {"HPOT4.BAS", "Данные по отpезку тpубопpовода N = 4", 10, 38.3465},
      {"SOED1.BAS", "ПОСЛЕДОВАТЕЛЬНОЕ СОЕДИНЕНИЕ ИЛИ ОДНА ТPУБА", 10, 46.3881},
      {"HPTSUM.BAS", "Это кривая потребного напора сложного тpубопровода", 10, 56.1225},
  };
  for (const Case& c : cases) {
    const PlotCurve p = loadPlotCurve(testsupport::golden(std::string("chain/") + c.file));
    EXPECT_EQ(p.name(), c.file);
    EXPECT_EQ(p.title, cp866(c.title)) << c.file;
    ASSERT_EQ(p.rows.size(), 21u) << c.file;
    EXPECT_FLOAT_EQ(p.rows.back().Q, c.lastQ) << c.file;
    EXPECT_FLOAT_EQ(p.rows.back().Hpotr, c.lastHpotr) << c.file;
    EXPECT_TRUE(p.hasHrasp) << c.file;
  }
  EXPECT_EQ(curveFileKind("data/soed12.bas"), CurveFileKind::kSection);
  EXPECT_EQ(curveFileKind("/x/HPTSUM.BAS"), CurveFileKind::kPipeline);
  EXPECT_EQ(curveFileKind("APP.BAS"), CurveFileKind::kConnection);
  EXPECT_EQ(curveFileKind("HPOT5.BAS"), CurveFileKind::kSegment);

  // "APP.BAS", a connection saved as a segment numbered 0 or below: its own reader, its title.
  testsupport::TempDir dir;
  std::string app = testsupport::goldenBytes("chain/HPOT5.BAS");
  app.replace(app.rfind(",5\r\n"), 4, ",-1\r\n");
  testsupport::writeBytes("APP.BAS", app);
  const PlotCurve p = loadPlotCurve("APP.BAS");
  EXPECT_EQ(p.title, cp866("Характеристики соединения. Cтатус - ОТРЕЗОК"));
  ASSERT_EQ(p.rows.size(), 21u);
  EXPECT_FLOAT_EQ(p.rows.back().Hpotr, 28.6693f);
}

// A file the reader takes but the chart cannot draw is code 5 at 5010, naming the file and the
// row; the reader's own faults pass through with the file.
TEST(PlotCurves, DamagedFilesAreFaultsNamingTheFile) {
  testsupport::TempDir dir;
  const std::string head = "\"t\",1\r\n 1 \r\n\"h\"\r\n";
  testsupport::writeBytes("HPOT1.BAS", head + "1 0 0 5 0\r\n2 0 0 6 0\r\n0 0\r\n");
  testsupport::writeBytes("HPOT2.BAS",
                          "\"t\",1\r\n 2 \r\n\"h\"\r\n1 0 0 5 0\r\n2 1 0 6 0\r\n"
                          "3 1 0 7 0\r\n0 0\r\n");
  testsupport::writeBytes("HPOT3.BAS", "\"t\",1\r\n 0 \r\n\"h\"\r\n1 0 0 5 0\r\n0 0\r\n");
  testsupport::writeBytes("HPOT5.BAS", head + "1 0 0 5 0\r\n");
  struct Case {
    const char* file;
    int code;
    int site;
    const char* detail;
  };
  const Case cases[] = {
      {"HPOT1.BAS", 5, 5010, "row 2 (line 5): the flow rate 0 does not rise above 0 of row 1"},
      {"HPOT2.BAS", 5, 5010, "row 3 (line 6): the flow rate 1 does not rise above 1 of row 2"},
      {"HPOT3.BAS", 5, 5010, "the interval count 0 leaves fewer than 2 rows to draw"},
      {"HPOT5.BAS", 62, 224, ""},
      {"HPOT9.BAS", 53, 220, ""},
  };
  for (const Case& c : cases) {
    const numbers::Fault f = testsupport::faultOf([&] { loadPlotCurve(c.file); });
    EXPECT_EQ(f.code(), c.code) << c.file;
    EXPECT_EQ(f.location(), c.site) << c.file;
    EXPECT_EQ(f.file(), c.file);
    if (c.code == 5) {
      EXPECT_EQ(f.detail(), c.detail) << c.file;
    }
  }
}

// The list holds the curve files present, in their order, and nothing else.
TEST(PlotCurves, FolderListInOrder) {
  testsupport::TempDir dir;
  for (const char* f : {"HPTSUM.BAS", "SOED2.BAS", "HPOT12.BAS", "HPOT3.BAS", "APP.BAS",
                        "trub3.bas", "notes.txt", "HPOT31.BAS"})
    testsupport::writeBytes(f, "x");
  std::filesystem::create_directory("SOED1.BAS");
  EXPECT_EQ(curveFilesIn("."), (std::vector<std::string>{"HPOT3.BAS", "HPOT12.BAS", "SOED2.BAS",
                                                         "APP.BAS", "HPTSUM.BAS"}));
}

// Pump point files: the points, or the message naming the file and the line.
TEST(PumpFiles, PointsOrTheMessage) {
  testsupport::TempDir dir;
  testsupport::writeBytes("good.txt", "# Q H\n0, 70\n4 66\n\n8\t56 # maker\n");
  testsupport::writeBytes("word.txt", "0 70\n4 abc\n");
  testsupport::writeBytes("one.txt", "0 70\n");
  std::filesystem::create_directory("folder.txt");
  const auto good = readPumpFile("good.txt");
  ASSERT_TRUE(std::holds_alternative<std::vector<hydraulics::FlowHead>>(good));
  EXPECT_EQ(std::get<std::vector<hydraulics::FlowHead>>(good),
            (std::vector<hydraulics::FlowHead>{{0, 70}, {4, 66}, {8, 56}}));
  const std::pair<const char*, const char*> errors[] = {
      {"word.txt", "word.txt: line 2: 'abc' is not a number"},
      {"one.txt", "one.txt: only 1 usable point; at least 2 are needed"},
      {"none.txt", "none.txt: cannot be opened: No such file or directory"},
      {"folder.txt", "folder.txt: not a regular file"},
  };
  for (const auto& [file, message] : errors) {
    const auto r = readPumpFile(file);
    ASSERT_TRUE(std::holds_alternative<std::string>(r)) << file;
    EXPECT_EQ(std::get<std::string>(r), message);
  }
  PumpChoice two{
      {{0, 70}, {4, 66}}, hydraulics::PumpCurveKind::kQuadratic, 1, PumpJoin::kSingle, ""};
  EXPECT_EQ(std::get<std::string>(makePumpCurve(two)),
            "the fitted quadratic needs at least 3 points, 2 were given");
  PumpChoice same{{{4, 70}, {4, 66}}, hydraulics::PumpCurveKind::kPoints, 1, PumpJoin::kSingle, ""};
  EXPECT_EQ(std::get<std::string>(makePumpCurve(same)), "two points have the same flow rate 4 l/s");
}

// The answer to the choice of curves: up to four different numbers of listed files.
TEST(CurveChoice, Answers) {
  using V = std::vector<int>;
  EXPECT_EQ(parseChoice("3", 8), V{3});
  EXPECT_EQ(parseChoice(" 8 1,2 ", 8), (V{8, 1, 2}));
  EXPECT_EQ(parseChoice("1,2,3,4", 8), (V{1, 2, 3, 4}));
  for (const char* bad :
       {"", "  ", "0", "9", "1 1", "1 2 3 4 5", "a", "1a", "-1", "2.5", "99999999999"})
    EXPECT_EQ(parseChoice(bad, 8), std::nullopt) << bad;
}

}  // namespace
}  // namespace curveplot

// Loading the curves to draw through the data file readers, the list of a folder's curve files,
// the pump point files and the choice of curves typed in the dialogue.
#include "plot_curve.h"

#include <gtest/gtest.h>

#include <functional>

#include "datafiles/connection_segment_file.h"
#include "datafiles/pipeline_file.h"
#include "datafiles/section_file.h"
#include "dialogue.h"
#include "numbers/cp866.h"
#include "pump_choice.h"
#include "testsupport/curveplot_charts.h"
#include "testsupport/faults.h"
#include "testsupport/golden.h"
#include "testsupport/temp_dir.h"

namespace curveplot {
namespace {

namespace fs = std::filesystem;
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

// The feed line computed to 8 l/s only: rows 18 ... 21 of the pipeline file read 0 for both heads,
// netcurve's mark of section 1's flow rates beyond section 2's curve. The curve ends at row 17
// (8 l/s) and the rows beyond are no data; standard error says where and what to do.
TEST(PlotCurves, PipelineRowsBeyondALaterSectionAreNoData) {
  const PlotCurve p = test::feedTo8Curve();
  ASSERT_EQ(p.rows.size(), 17u);
  EXPECT_EQ(p.rows.back().row, 17);
  EXPECT_FLOAT_EQ(p.rows.back().Q, 8);
  EXPECT_FLOAT_EQ(p.rows.back().Hpotr, 40.1636f);
  ASSERT_TRUE(p.end);
  EXPECT_EQ(p.end->lastRow, 17);
  EXPECT_EQ(p.end->firstBeyond, 18);
  EXPECT_EQ(p.end->fileRows, 21);
  EXPECT_EQ(p.end->beyondLo, 8.5);
  EXPECT_EQ(p.end->beyondHi, 10);
  EXPECT_EQ(p.end->sections, 2);
  EXPECT_TRUE(p.hasHpotr);
  EXPECT_TRUE(p.hasHrasp);
  EXPECT_EQ(curveEndEnglish(p),
            "HPTSUM.BAS: the curve ends at row 17, 8 l/s: rows 18 ... 21 (8.5 ... 10 l/s) lie "
            "beyond the curve of section 2 (netcurve wrote their heads as 0); nothing is drawn or "
            "met there — compute section 2's segments with a largest flow rate of at least 10 l/s");
  EXPECT_EQ(curveEndEnglish(test::chainCurve("HPTSUM.BAS")), "");
}

// A curve file of Nint 20 from rows i = 1 ... 21 of (Q, Hw, Hpotr, Hrasp).
datafiles::Curve curveOfRows(int number, std::function<CurveRow(int)> row) {
  datafiles::Curve c;
  c.number = static_cast<std::int16_t>(number);
  c.Nint = 20;
  for (int i = 1; i <= 21; ++i) {
    const CurveRow r = row(i);
    c.Q(i) = static_cast<float>(r.Q);
    c.Hw(i) = static_cast<float>(r.Hw);
    c.Hpotr(i) = static_cast<float>(r.Hpotr);
    c.Hrasp(i) = static_cast<float>(r.Hrasp);
  }
  return c;
}

// The rows and columns that hold the curve, by the kind of file: a pipeline of three sections
// (Hrasp not computed, the rows beyond a later section 0), a diverging connection (Hrasp 0, its
// first rows without flow), the same saved as a segment, a converging connection (Hpotr 0: the
// pump is met on Hrasp).
TEST(PlotCurves, RowsAndColumnsThatHoldTheCurve) {
  testsupport::TempDir dir;
  datafiles::writePipelineFile("HPTSUM.BAS", curveOfRows(3, [](int i) {
                                 return CurveRow{0.5 * (i - 1), 0, i <= 15 ? 20.0 + i : 0, 0};
                               }));
  testsupport::useGolden("joincurve/diverging.SOED3.BAS", "SOED3.BAS");
  datafiles::Curve diverging = datafiles::readSectionFile("SOED3.BAS");
  diverging.number = 1;
  datafiles::writeConnectionSegmentFile("HPOT8.BAS", diverging);
  datafiles::Curve converging = curveOfRows(4, [](int i) {
    return CurveRow{2.5 * (i - 1), 0, 0, 30 - 0.8 * (i - 1)};
  });
  converging.Tsoed = 4;
  converging.title = "t";
  datafiles::writeSectionFile("SOED4.BAS", converging);
  struct Case {
    const char* file;
    std::size_t rows;
    int firstRow;  // the file's number of the first row kept
    bool hasHpotr, hasHrasp;
    int endsAt;  // the last computed row of a curve that ends early, or 0
    int idle;
    double firstQ, firstHead;  // the first row kept, its meeting head
  };
  const Case cases[] = {
      {"HPTSUM.BAS", 15, 1, true, false, 15, 0, 0, 21},
      {"SOED3.BAS", 16, 6, true, false, 0, 5, 0, 1.9995},
      {"HPOT8.BAS", 16, 6, true, false, 0, 5, 0, 1.9995},
      {"SOED4.BAS", 21, 1, false, true, 0, 0, 0, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const PlotCurve p = loadPlotCurve(c.file);
    ASSERT_EQ(p.rows.size(), c.rows);
    EXPECT_EQ(p.rows.front().row, c.firstRow);
    EXPECT_EQ(p.hasHpotr, c.hasHpotr);
    EXPECT_EQ(p.hasHrasp, c.hasHrasp);
    EXPECT_EQ(p.end ? p.end->lastRow : 0, c.endsAt);
    EXPECT_EQ(p.idleRows, c.idle);
    EXPECT_FLOAT_EQ(p.meetingHead().front().Q, c.firstQ);
    EXPECT_FLOAT_EQ(p.meetingHead().front().H, c.firstHead);
  }
  EXPECT_EQ(curveEndEnglish(loadPlotCurve("HPTSUM.BAS")),
            "HPTSUM.BAS: the curve ends at row 15, 7 l/s: rows 16 ... 21 (7.5 ... 10 l/s) lie "
            "beyond the curve of section 2 or 3 (netcurve wrote their heads as 0); nothing is "
            "drawn or met there — compute the segments of that section with a largest flow rate "
            "of at least 10 l/s");
}

// A chart of the required head only leaves every curve's available head out of the drawing and of
// the head scale: segment 4's Hrasp (up to 40.97 m) held its axis at 0 ... 50 over Hpotr's 38.35,
// and a start pressure left unknown (Hrasp down to -20 m) took it below zero. A converging
// connection, which holds Hrasp only, is refused by its index, with nothing changed.
TEST(PlotCurves, RequiredHeadOnly) {
  PlotCurve unknownStart = test::curveOf("B.BAS", {{0, 10}, {10, 20}});
  unknownStart.rows[1].Hrasp = -20;
  unknownStart.hasHrasp = true;
  std::vector<PlotCurve> curves = {test::chainCurve("HPOT4.BAS"), unknownStart};
  EXPECT_EQ(makeChart(curves).head.min, -20);
  EXPECT_EQ(makeChart(curves).head.max, 50);
  EXPECT_EQ(leaveOutAvailableHeads(curves), std::nullopt);
  EXPECT_FALSE(curves[0].hasHrasp || curves[1].hasHrasp);
  EXPECT_TRUE(curves[0].hasHpotr && curves[1].hasHpotr);
  const Chart chart = makeChart(curves);
  EXPECT_EQ(chart.head.min, 0);
  EXPECT_EQ(chart.head.max, 40);

  PlotCurve converging = test::curveOf("data/SOED4.BAS", {{0, 0}, {50, 0}});
  converging.rows[0].Hrasp = 30;
  converging.hasHpotr = false;
  converging.hasHrasp = true;
  std::vector<PlotCurve> withConverging = {unknownStart, converging};
  EXPECT_EQ(leaveOutAvailableHeads(withConverging), std::optional<std::size_t>(1));
  EXPECT_TRUE(withConverging[0].hasHrasp && withConverging[1].hasHrasp);
  EXPECT_EQ(requiredHeadMissingEnglish(withConverging[1]),
            "data/SOED4.BAS: the curve holds the available head Hrasp only (a converging "
            "connection's section: its Hpotr is 0), and --required-only leaves that out, so "
            "nothing of it would be drawn; draw it without --required-only");
}

// Files that hold no curve to draw: a pipeline whose rows lie beyond a later section from row 2
// on, one whose heads are all 0, a diverging connection whose flow stays 0, and a converging
// connection computed before its grid was mended (its flow falls where the grid ran below a
// branch's last row). Each is code 5 at 5010, saying why.
TEST(PlotCurves, FilesThatHoldNoCurveAreFaultsSayingWhy) {
  testsupport::TempDir dir;
  fs::create_directory("a");
  fs::create_directory("b");
  datafiles::writePipelineFile("a/HPTSUM.BAS", curveOfRows(2, [](int i) {
                                 return CurveRow{0.5 * (i - 1), 0, i == 1 ? 25.0 : 0, 0};
                               }));
  datafiles::writePipelineFile("b/HPTSUM.BAS", curveOfRows(2, [](int i) {
                                 return CurveRow{0.5 * (i - 1), 0, 0, 0};
                               }));
  datafiles::Curve still = curveOfRows(3, [](int i) { return CurveRow{0, 0, 0.4 * (i - 1), 0}; });
  still.Tsoed = 3;
  still.title = "t";
  datafiles::writeSectionFile("SOED3.BAS", still);
  testsupport::useGolden("curveplot/converging-before-mend.SOED4.BAS", "SOED4.BAS");
  const std::pair<const char*, const char*> cases[] = {
      {"a/HPTSUM.BAS",
       "only row 1 holds a computed head: rows 2 ... 21 (0.5 ... 10 l/s) lie beyond the curve of "
       "section 2 (netcurve wrote their heads as 0); nothing is drawn or met there — compute "
       "section 2's segments with a largest flow rate of at least 10 l/s"},
      {"b/HPTSUM.BAS", "every head of the file is 0: it holds no curve to draw"},
      {"SOED3.BAS",
       "the flow rate is 0 on every row: no branch takes any flow within the file's "
       "heads"},
      {"SOED4.BAS",
       "row 18 (line 20): the flow rate 54.146 does not rise above 55.9926 of row 17 (the "
       "converging connection's head grid ran below a branch's last row: there "
       "that branch's flow no longer follows its curve)"},
  };
  for (const auto& [file, detail] : cases) {
    const numbers::Fault f = testsupport::faultOf([&] { loadPlotCurve(file); });
    EXPECT_EQ(f.code(), 5) << file;
    EXPECT_EQ(f.location(), 5010) << file;
    EXPECT_EQ(f.file(), file);
    EXPECT_EQ(f.detail(), detail);
  }
}

// A segment data file given as a curve is named as what it is, with the curve file to give.
TEST(PlotCurves, SegmentDataIsNoCurve) {
  const std::pair<const char*, const char*> named[] = {
      {"trub1.bas",
       "trub1.bas is the segment data of segment 1 (segdata's file), not a curve: give HPOT1.BAS, "
       "the curve that segcurve computes from it"},
      {"data/TRUB12.BAS",
       "TRUB12.BAS is the segment data of segment 12 (segdata's file), not a curve: give "
       "HPOT12.BAS, the curve that segcurve computes from it"},
      {"trub007.bas",
       "trub007.bas is the segment data of segment 7 (segdata's file), not a curve: give "
       "HPOT7.BAS, the curve that segcurve computes from it"},
  };
  for (const auto& [file, why] : named) EXPECT_EQ(notACurveFile(file), why) << file;
  for (const char* file : {"HPOT1.BAS", "trub.bas", "trubx.bas", "trub1.txt", "SOED1.BAS"})
    EXPECT_EQ(notACurveFile(file), std::nullopt) << file;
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

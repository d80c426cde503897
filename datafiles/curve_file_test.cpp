// Characteristic curve file: the exact lines a segment curve is written as, the golden curves of
// the chain read and written back unchanged, the reader taking back every value rounded to its
// field, and the report row and file of every fault of the reader.
#include "datafiles/curve_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbers/cp866.h"
#include "numbers/fault.h"
#include "testsupport/curve_test_data.h"
#include "testsupport/faults.h"
#include "testsupport/golden.h"
#include "testsupport/lines.h"
#include "testsupport/temp_dir.h"

namespace {

using datafiles::test::handMadeRows;

using datafiles::Curve;
using testsupport::golden;
using testsupport::linesOf;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

// A curve as segcurve makes it: segment 12, 20 intervals, values with more decimals than the file.
Curve segmentCurve() {
  Curve c;
  c.title = numbers::cp866("Данные по отpезку тpубопpовода N =");
  c.number = 12;
  c.Nint = 20;
  for (int i = 1; i <= 21; ++i) {
    c.Q(i) = i == 1 ? 0.000001f : 0.5f * (i - 1);
    c.Hw(i) = 0.04321f * i * i;
    c.Hpotr(i) = 20.123456f + i;
    c.Hrasp(i) = 30.98761f - 2.5f * i;
  }
  c.Z1 = 12.345f;
  c.Z2 = -3.456f;
  return c;
}

// The first three lines of a hand-made curve file of segment 3 with the given interval count.
std::string curveHead(int nint) { return "\"t\",3\r\n " + std::to_string(nint) + " \r\n\"h\"\r\n"; }

const std::string kElevations = "    1.00    2.00\r\n";

// The column header: 54 characters, CP866, with the Latin p where the labels hold it.
TEST(CurveFile, SegmentColumnHeaderBytes) {
  EXPECT_EQ(datafiles::segmentColumnHeader(),
            "     i          Q          Hw        H\xAF\xAE\xE2p       Hp\xA0\xE1\xAF");
}

// The 25 lines of a segment curve: title line, count, header, 21 points, elevations.
TEST(CurveFile, WrittenLines) {
  TempDir dir;
  datafiles::writeCurveFile(datafiles::curveFileName(12), segmentCurve());
  const std::string bytes = readBytes("HPOT12.BAS");
  EXPECT_TRUE(bytes.ends_with("\r\n"));
  const std::vector<std::string> l = linesOf(bytes);
  ASSERT_EQ(l.size(), 25u);
  EXPECT_EQ(l[0], "\"" + numbers::cp866("Данные по отpезку тpубопpовода N =") + "\",12");
  EXPECT_EQ(l[1], " 20 ");
  EXPECT_EQ(l[2], "\"" + datafiles::segmentColumnHeader() + "\"");
  EXPECT_EQ(l[3], "     1.0000     0.0000     0.0432    21.1235    28.4876");
  EXPECT_EQ(l[23], "    21.0000    10.0000    19.0556    41.1235   -21.5124");
  EXPECT_EQ(l[24], "   12.35   -3.46");
}

// Single point lines: the width of each field and the place of the minus sign.
TEST(CurveFile, PointLineFields) {
  struct Case {
    float Q, Hw, Hpotr, Hrasp;
    std::string line;
  };
  const std::vector<Case> cases = {
      {10.0f, 18.1529f, 38.3465f, 22.8155f,
       "     1.0000    10.0000    18.1529    38.3465    22.8155"},
      {1, 0, 0, -12.5f, "     1.0000     1.0000     0.0000     0.0000   -12.5000"},
      {0.000001f, 0, 0, -0.00001f, "     1.0000     0.0000     0.0000     0.0000    -0.0000"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    Curve curve;
    curve.Q(1) = c.Q;
    curve.Hw(1) = c.Hw;
    curve.Hpotr(1) = c.Hpotr;
    curve.Hrasp(1) = c.Hrasp;
    datafiles::writeCurveFile("HPOT1.BAS", curve);
    const std::vector<std::string> l = linesOf(readBytes("HPOT1.BAS"));
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[3], c.line);
    EXPECT_EQ(l[3].size(), 55u);
  }
}

// Writing and reading back gives every value rounded to the decimals of its field.
TEST(CurveFile, RoundTrip) {
  TempDir dir;
  datafiles::writeCurveFile("HPOT12.BAS", segmentCurve());
  const Curve r = datafiles::readCurveFile("HPOT12.BAS");
  EXPECT_EQ(r.title, numbers::cp866("Данные по отpезку тpубопpовода N ="));
  EXPECT_EQ(r.number, 12);
  EXPECT_EQ(r.Nint, 20);
  EXPECT_EQ(r.columnHeader, datafiles::segmentColumnHeader());
  EXPECT_EQ(r.Q(1), 0.0f);
  EXPECT_EQ(r.Hw(1), 0.0432f);
  EXPECT_EQ(r.Hpotr(1), 21.1235f);
  EXPECT_EQ(r.Q(21), 10.0f);
  EXPECT_EQ(r.Hrasp(21), -21.5124f);
  EXPECT_EQ(r.Q(22), 0.0f);  // the rows after the curve stay 0
  EXPECT_EQ(r.Z1, 12.35f);
  EXPECT_EQ(r.Z2, -3.46f);
}

// The golden curves (segcurve's of the chain, the hand-made ones of the connections) read and
// written again give their own bytes back; one row of segment 4 is checked value by value.
// Segments 1 and 2 are left out of the byte comparison: their first row holds a head just below
// zero that the file shows as "-0.0000" and that reads back as 0, written "0.0000".
TEST(CurveFile, GoldenFilesRoundTripUnchanged) {
  for (const char* name :
       {"chain/HPOT3.BAS", "chain/HPOT4.BAS", "joincurve/HPOT1.BAS", "joincurve/HPOT4.BAS"}) {
    TempDir dir;
    datafiles::writeCurveFile("HPOT.BAS", datafiles::readCurveFile(golden(name).string()));
    EXPECT_EQ(readBytes("HPOT.BAS"), testsupport::goldenBytes(name)) << name;
  }
  const Curve c = datafiles::readCurveFile(golden("chain/HPOT4.BAS").string());
  EXPECT_EQ(c.number, 4);
  EXPECT_EQ(c.Nint, 20);
  EXPECT_EQ(c.Q(11), 5.0f);
  EXPECT_EQ(c.Hw(11), 4.8869f);
  EXPECT_EQ(c.Hpotr(11), 25.0806f);
  EXPECT_EQ(c.Hrasp(11), 36.0815f);
  EXPECT_EQ(c.Hpotr(21), 38.3465f);
  EXPECT_EQ(c.Z1, 0.0f);
  EXPECT_EQ(c.Z2, 10.0f);
  EXPECT_EQ(datafiles::readCurveFile(golden("chain/HPOT1.BAS").string()).Hrasp(1), 0.0f);
}

// The interval count in the file decides how many points are read; up to 59 intervals (rows
// 1 ... 60) fit the columns.
TEST(CurveFile, ReaderFollowsTheIntervalCount) {
  TempDir dir;
  writeBytes("HPOT3.BAS", curveHead(2) + handMadeRows(3) + kElevations);
  const Curve c = datafiles::readCurveFile("HPOT3.BAS");
  EXPECT_EQ(c.number, 3);
  EXPECT_EQ(c.Q(3), 3.0f);
  EXPECT_EQ(c.Q(4), 0.0f);
  EXPECT_EQ(c.Z1, 1.0f);
  EXPECT_EQ(c.Z2, 2.0f);
  writeBytes("HPOT3.BAS", curveHead(59) + handMadeRows(60) + kElevations);
  const Curve full = datafiles::readCurveFile("HPOT3.BAS");
  EXPECT_EQ(full.Nint, 59);
  EXPECT_EQ(full.Q(60), 60.0f);
  EXPECT_EQ(full.Z2, 2.0f);
}

// Each fault of the reader reports the line being read and names the file: a 61st row is code 9
// once its first value has been read, a file shorter than its count code 62, a count or a row
// number beyond a 16-bit integer or a value beyond a real code 6, a missing file code 53.
TEST(CurveFile, FaultsOfHandMadeFiles) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* report;
  };
  const std::vector<Case> cases = {
      {"60 intervals", curveHead(60) + handMadeRows(61) + kElevations, "Error 9  at pgm-ctr: 224 "},
      {"row 61 with its first value only", curveHead(60) + handMadeRows(60) + "61,0\r\n",
       "Error 9  at pgm-ctr: 224 "},
      {"60 intervals, 60 rows", curveHead(60) + handMadeRows(60), "Error 62  at pgm-ctr: 224 "},
      {"no elevation line", curveHead(2) + handMadeRows(3), "Error 62  at pgm-ctr: 225 "},
      {"30000 intervals, 3 rows", curveHead(30000) + handMadeRows(3) + kElevations,
       "Error 62  at pgm-ctr: 224 "},
      {"no column header", "\"t\",3\r\n 2 \r\n", "Error 62  at pgm-ctr: 223 "},
      {"no interval count", "\"t\",3\r\n", "Error 62  at pgm-ctr: 222 "},
      {"empty", "", "Error 62  at pgm-ctr: 221 "},
      {"interval count 40000", "\"t\",3\r\n 40000 \r\n", "Error 6  at pgm-ctr: 222 "},
      {"row number 99999", "\"t\",3\r\n 0 \r\n\"h\"\r\n99999,0,0,0,0\r\n",
       "Error 6  at pgm-ctr: 224 "},
      {"Hw of 1E39", "\"t\",3\r\n 0 \r\n\"h\"\r\n1,0,1E39,0,0\r\n", "Error 6  at pgm-ctr: 224 "},
  };
  for (const Case& c : cases) {
    TempDir dir;
    writeBytes("HPOT3.BAS", c.bytes);
    const numbers::Fault f = testsupport::faultOf([] { datafiles::readCurveFile("HPOT3.BAS"); });
    EXPECT_EQ(numbers::fatalReportLine(f), c.report) << c.what;
    EXPECT_EQ(f.file(), "HPOT3.BAS") << c.what;
  }
  TempDir dir;
  const numbers::Fault missing =
      testsupport::faultOf([] { datafiles::readCurveFile("HPOT4.BAS"); });
  EXPECT_EQ(numbers::fatalReportLine(missing), "Error 53  at pgm-ctr: 220 ");
  EXPECT_EQ(missing.file(), "HPOT4.BAS");
  const numbers::Fault unwritable =
      testsupport::faultOf([] { datafiles::writeCurveFile("missing/HPOT4.BAS", Curve{}); });
  EXPECT_EQ(numbers::fatalReportLine(unwritable), "Error 75  at pgm-ctr: 229 ");
  EXPECT_EQ(unwritable.file(), "missing/HPOT4.BAS");
}

// The file names: upper case, the number without leading zeros.
TEST(CurveFile, FileNames) {
  EXPECT_EQ(datafiles::curveFileName(1), "HPOT1.BAS");
  EXPECT_EQ(datafiles::curveFileName(30), "HPOT30.BAS");
}

}  // namespace

// Connection segment curve file: its name, its exact lines, its reader, the golden connection
// segments read and written back unchanged, the curve file's reader loading it as one pipe, and
// the report row and file of every fault of the reader.
#include "datafiles/connection_segment_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafiles/curve_file.h"
#include "numbers/cp866.h"
#include "numbers/fault.h"
#include "testsupport/curve_test_data.h"
#include "testsupport/faults.h"
#include "testsupport/golden.h"
#include "testsupport/lines.h"
#include "testsupport/temp_dir.h"

namespace {

using datafiles::test::handMadeRows;
using datafiles::test::quoted;
using datafiles::test::withSampleRows;

using datafiles::Curve;
using testsupport::golden;
using testsupport::linesOf;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

// A connection saved with the status value and as the new segment k: 21 rows of its curve.
Curve connection(int status, int k) {
  Curve c;
  c.number = static_cast<std::int16_t>(status);
  c.segment = static_cast<std::int16_t>(k);
  c = withSampleRows(c);
  return c;
}

// The first three lines of a hand-made connection segment file of the given interval count.
std::string connectionHead(int nint) {
  return "\"c\",1\r\n " + std::to_string(nint) + " \r\n\"h\"\r\n";
}

const std::string kClosing = "\"k\",7\r\n";

// Segment k is saved as "HPOT<k>.BAS", anything below 1 as "APP.BAS".
TEST(ConnectionSegmentFile, FileNames) {
  EXPECT_EQ(datafiles::connectionSegmentFileName(1), "HPOT1.BAS");
  EXPECT_EQ(datafiles::connectionSegmentFileName(30), "HPOT30.BAS");
  EXPECT_EQ(datafiles::connectionSegmentFileName(0), "APP.BAS");
  EXPECT_EQ(datafiles::connectionSegmentFileName(-5), "APP.BAS");
}

// Its texts, 11-character rows and the closing line with k: 25 lines; a status and a k below 0
// are written as they are.
TEST(ConnectionSegmentFile, WrittenLines) {
  TempDir dir;
  datafiles::writeConnectionSegmentFile("HPOT7.BAS", connection(1, 7));
  const std::string bytes = readBytes("HPOT7.BAS");
  EXPECT_TRUE(bytes.ends_with("\r\n"));
  const std::vector<std::string> l = linesOf(bytes);
  ASSERT_EQ(l.size(), 25u);
  EXPECT_EQ(l[0], quoted("Характеристики соединения. Cтатус - ОТРЕЗОК") + ",1");
  EXPECT_EQ(l[1], " 20 ");
  EXPECT_EQ(l[2], quoted("  i            Q           Hw        Hпотp     Hpасп "));
  EXPECT_EQ(l[3], "     1.0000     0.0000     0.0123    40.1235    24.0000");
  EXPECT_EQ(l[23], "    21.0000    10.0000     0.2591    42.5926     4.0000");
  EXPECT_EQ(l[24], quoted("Это характеристики участка сложного ветвления") + ",7");

  datafiles::writeConnectionSegmentFile("APP.BAS", connection(-1, -5));
  const std::vector<std::string> app = linesOf(readBytes("APP.BAS"));
  ASSERT_EQ(app.size(), 25u);
  EXPECT_EQ(app[0], quoted("Характеристики соединения. Cтатус - ОТРЕЗОК") + ",-1");
  EXPECT_EQ(app[24], quoted("Это характеристики участка сложного ветвления") + ",-5");
}

// Its own reader takes the status into the number and k into the segment, every row rounded to
// four decimals.
TEST(ConnectionSegmentFile, ReadBack) {
  TempDir dir;
  datafiles::writeConnectionSegmentFile("HPOT7.BAS", connection(1, 7));
  const Curve c = datafiles::readConnectionSegmentFile("HPOT7.BAS");
  EXPECT_EQ(c.title, numbers::cp866("Характеристики соединения. Cтатус - ОТРЕЗОК"));
  EXPECT_EQ(c.number, 1);
  EXPECT_EQ(c.Nint, 20);
  EXPECT_EQ(c.columnHeader,
            numbers::cp866("  i            Q           Hw        Hпотp     Hpасп "));
  EXPECT_EQ(c.Hw(1), 0.0123f);
  EXPECT_EQ(c.Q(21), 10.0f);
  EXPECT_EQ(c.Hpotr(21), 42.5926f);
  EXPECT_EQ(c.Hrasp(21), 4.0f);
  EXPECT_EQ(c.Q(22), 0.0f);
  EXPECT_EQ(c.segment, 7);
}

// Read by the curve file's reader (as joincurve loads a pipe), a connection segment file gives the
// status as the number and elevations 0: its last line holds words where the elevations stand.
TEST(ConnectionSegmentFile, ReadAsACurveFile) {
  TempDir dir;
  datafiles::writeConnectionSegmentFile("HPOT7.BAS", connection(1, 7));
  const Curve c = datafiles::readCurveFile("HPOT7.BAS");
  EXPECT_EQ(c.title, numbers::cp866("Характеристики соединения. Cтатус - ОТРЕЗОК"));
  EXPECT_EQ(c.number, 1);
  EXPECT_EQ(c.Nint, 20);
  EXPECT_EQ(c.Q(21), 10.0f);
  EXPECT_EQ(c.Hpotr(21), 42.5926f);
  EXPECT_EQ(c.Z1, 0.0f);
  EXPECT_EQ(c.Z2, 0.0f);
}

// The golden connection segments (branches of the chain in parallel saved as segment 5, the
// hand-made parallel connection saved as segment 9) read and written again give their own bytes.
TEST(ConnectionSegmentFile, GoldenFilesRoundTripUnchanged) {
  for (const char* name : {"chain/HPOT5.BAS", "joincurve/parallel.HPOT9.BAS"}) {
    TempDir dir;
    datafiles::writeConnectionSegmentFile(
        "HPOT.BAS", datafiles::readConnectionSegmentFile(golden(name).string()));
    EXPECT_EQ(readBytes("HPOT.BAS"), testsupport::goldenBytes(name)) << name;
  }
  const Curve c = datafiles::readConnectionSegmentFile(golden("chain/HPOT5.BAS").string());
  EXPECT_EQ(c.number, 1);
  EXPECT_EQ(c.segment, 5);
  EXPECT_EQ(c.Nint, 20);
  EXPECT_EQ(c.Q(21), 19.3311f);
  EXPECT_EQ(c.Hw(21), 28.6693f);
  EXPECT_EQ(c.Hrasp(21), -28.6693f);
}

// Each fault of the reader reports the line being read and names the file: a 61st row is code 9,
// a file shorter than its count code 62, a k beyond a 16-bit integer code 6, a missing file 53.
TEST(ConnectionSegmentFile, FaultsOfHandMadeFiles) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* report;
  };
  const std::vector<Case> cases = {
      {"60 intervals", connectionHead(60) + handMadeRows(61) + kClosing,
       "Error 9  at pgm-ctr: 244 "},
      {"60 intervals, 60 rows", connectionHead(60) + handMadeRows(60),
       "Error 62  at pgm-ctr: 244 "},
      {"no closing line", connectionHead(2) + handMadeRows(3), "Error 62  at pgm-ctr: 245 "},
      {"closing line without k", connectionHead(2) + handMadeRows(3) + "\"k\"\r\n",
       "Error 62  at pgm-ctr: 245 "},
      {"k of 40000", connectionHead(2) + handMadeRows(3) + "\"k\",40000\r\n",
       "Error 6  at pgm-ctr: 245 "},
      {"no column header", "\"c\",1\r\n 2 \r\n", "Error 62  at pgm-ctr: 243 "},
      {"no interval count", "\"c\",1\r\n", "Error 62  at pgm-ctr: 242 "},
      {"empty", "", "Error 62  at pgm-ctr: 241 "},
  };
  for (const Case& c : cases) {
    TempDir dir;
    writeBytes("HPOT7.BAS", c.bytes);
    const numbers::Fault f =
        testsupport::faultOf([] { datafiles::readConnectionSegmentFile("HPOT7.BAS"); });
    EXPECT_EQ(numbers::fatalReportLine(f), c.report) << c.what;
    EXPECT_EQ(f.file(), "HPOT7.BAS") << c.what;
  }
  TempDir dir;
  writeBytes("HPOT7.BAS", connectionHead(59) + handMadeRows(60) + kClosing);
  EXPECT_EQ(datafiles::readConnectionSegmentFile("HPOT7.BAS").Q(60), 60.0f);
  const numbers::Fault missing =
      testsupport::faultOf([] { datafiles::readConnectionSegmentFile("APP.BAS"); });
  EXPECT_EQ(numbers::fatalReportLine(missing), "Error 53  at pgm-ctr: 240 ");
  EXPECT_EQ(missing.file(), "APP.BAS");
  const numbers::Fault unwritable = testsupport::faultOf(
      [] { datafiles::writeConnectionSegmentFile("missing/APP.BAS", Curve{}); });
  EXPECT_EQ(numbers::fatalReportLine(unwritable), "Error 75  at pgm-ctr: 249 ");
  EXPECT_EQ(unwritable.file(), "missing/APP.BAS");
}

}  // namespace

// Pipeline curve file: its exact lines, its reader, the golden pipeline curve of the chain read and
// written back unchanged, and the report row and file of every fault of the reader.
#include "datafiles/pipeline_file.h"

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
using datafiles::test::quoted;
using datafiles::test::withSampleRows;

using datafiles::Curve;
using testsupport::golden;
using testsupport::linesOf;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

// The curve of a pipeline of the given section count: 21 rows.
Curve pipeline(int sections) {
  Curve c;
  c.number = static_cast<std::int16_t>(sections);
  c = withSampleRows(c);
  return c;
}

// The first three lines of a hand-made pipeline curve file of the given interval count.
std::string pipelineHead(int nint) {
  return "\"p\",2\r\n " + std::to_string(nint) + " \r\n\"h\"\r\n";
}

const std::string kLast = " 0             0 \r\n";

// Its first line with the section count, the header, 12-character rows and the zoned 0, 0 at the
// end, whatever the curve's elevations: 25 lines.
TEST(PipelineFile, WrittenLines) {
  TempDir dir;
  Curve c = pipeline(2);
  c.Z1 = 2;
  c.Z2 = 7;
  datafiles::writePipelineFile(datafiles::kPipelineFileName, c);
  const std::string bytes = readBytes("HPTSUM.BAS");
  EXPECT_TRUE(bytes.ends_with("\r\n"));
  const std::vector<std::string> l = linesOf(bytes);
  ASSERT_EQ(l.size(), 25u);
  EXPECT_EQ(l[0], quoted("Это кривая потребного напора сложного тpубопровода") + ",2");
  EXPECT_EQ(l[1], " 20 ");
  EXPECT_EQ(l[2], quoted("       i          Q           Hw        Hпотp       Hpасп"));
  EXPECT_EQ(l[3], "      1.0000      0.0000      0.0123     40.1235     24.0000");
  EXPECT_EQ(l[23], "     21.0000     10.0000      0.2591     42.5926      4.0000");
  EXPECT_EQ(l[24], " 0             0 ");
}

// The reader takes the section count, the rows rounded to four decimals and the last line's two
// numbers.
TEST(PipelineFile, ReadBack) {
  TempDir dir;
  datafiles::writePipelineFile("HPTSUM.BAS", pipeline(3));
  const Curve c = datafiles::readPipelineFile("HPTSUM.BAS");
  EXPECT_EQ(c.title, numbers::cp866("Это кривая потребного напора сложного тpубопровода"));
  EXPECT_EQ(c.number, 3);
  EXPECT_EQ(c.Nint, 20);
  EXPECT_EQ(c.columnHeader,
            numbers::cp866("       i          Q           Hw        Hпотp       Hpасп"));
  EXPECT_EQ(c.Hw(1), 0.0123f);
  EXPECT_EQ(c.Q(21), 10.0f);
  EXPECT_EQ(c.Hpotr(21), 42.5926f);
  EXPECT_EQ(c.Q(22), 0.0f);
  EXPECT_EQ(c.Z1, 0.0f);
  EXPECT_EQ(c.Z2, 0.0f);
  writeBytes("HPTSUM.BAS", pipelineHead(0) + handMadeRows(1) + " 2             7 \r\n");
  const Curve last = datafiles::readPipelineFile("HPTSUM.BAS");
  EXPECT_EQ(last.Z1, 2.0f);
  EXPECT_EQ(last.Z2, 7.0f);
}

// The chain's pipeline curve read and written again gives its own bytes back.
TEST(PipelineFile, GoldenFileRoundTripsUnchanged) {
  TempDir dir;
  const Curve c = datafiles::readPipelineFile(golden("chain/HPTSUM.BAS").string());
  datafiles::writePipelineFile("HPTSUM.BAS", c);
  EXPECT_EQ(readBytes("HPTSUM.BAS"), testsupport::goldenBytes("chain/HPTSUM.BAS"));
  EXPECT_EQ(c.number, 2);
  EXPECT_EQ(c.Nint, 20);
  EXPECT_EQ(c.Q(11), 5.0f);
  EXPECT_EQ(c.Hpotr(11), 33.6005f);
  EXPECT_EQ(c.Hrasp(11), 27.5616f);
  EXPECT_EQ(c.Hpotr(21), 56.1225f);
}

// Each fault of the reader reports the line being read and names the file: a 61st row is code 9,
// a file shorter than its count code 62, a count beyond a 16-bit integer code 6, a missing file
// code 53.
TEST(PipelineFile, FaultsOfHandMadeFiles) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* report;
  };
  const std::vector<Case> cases = {
      {"60 intervals", pipelineHead(60) + handMadeRows(61) + kLast, "Error 9  at pgm-ctr: 254 "},
      {"60 intervals, 60 rows", pipelineHead(60) + handMadeRows(60), "Error 62  at pgm-ctr: 254 "},
      {"no last line", pipelineHead(2) + handMadeRows(3), "Error 62  at pgm-ctr: 255 "},
      {"last line short", pipelineHead(2) + handMadeRows(3) + " 0 \r\n",
       "Error 62  at pgm-ctr: 255 "},
      {"no column header", "\"p\",2\r\n 2 \r\n", "Error 62  at pgm-ctr: 253 "},
      {"no interval count", "\"p\",2\r\n", "Error 62  at pgm-ctr: 252 "},
      {"empty", "", "Error 62  at pgm-ctr: 251 "},
      {"interval count 40000", "\"p\",2\r\n 40000 \r\n", "Error 6  at pgm-ctr: 252 "},
  };
  for (const Case& c : cases) {
    TempDir dir;
    writeBytes("HPTSUM.BAS", c.bytes);
    const numbers::Fault f =
        testsupport::faultOf([] { datafiles::readPipelineFile("HPTSUM.BAS"); });
    EXPECT_EQ(numbers::fatalReportLine(f), c.report) << c.what;
    EXPECT_EQ(f.file(), "HPTSUM.BAS") << c.what;
  }
  TempDir dir;
  const numbers::Fault missing =
      testsupport::faultOf([] { datafiles::readPipelineFile("HPTSUM.BAS"); });
  EXPECT_EQ(numbers::fatalReportLine(missing), "Error 53  at pgm-ctr: 250 ");
  EXPECT_EQ(missing.file(), "HPTSUM.BAS");
  writeBytes("HPTSUM.BAS", pipelineHead(59) + handMadeRows(60) + kLast);
  EXPECT_EQ(datafiles::readPipelineFile("HPTSUM.BAS").Q(60), 60.0f);
  const numbers::Fault unwritable =
      testsupport::faultOf([] { datafiles::writePipelineFile("missing/HPTSUM.BAS", Curve{}); });
  EXPECT_EQ(numbers::fatalReportLine(unwritable), "Error 75  at pgm-ctr: 259 ");
  EXPECT_EQ(unwritable.file(), "missing/HPTSUM.BAS");
}

}  // namespace

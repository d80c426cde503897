// Section curve file: its exact lines, the golden sections read and written back unchanged, the
// reader with and without the closing lines, and the report row and file of every fault of the
// reader.
#include "datafiles/section_file.h"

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
using datafiles::SectionTail;
using testsupport::golden;
using testsupport::linesOf;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

// Section m of connection type Tsoed with 21 rows of a connection's curve and its title.
Curve section(int m, int Tsoed) {
  Curve c;
  c.number = static_cast<std::int16_t>(m);
  c.Tsoed = static_cast<std::int16_t>(Tsoed);
  c = withSampleRows(c);
  c.title = numbers::cp866("PАЗВЕТВЛЕННОЕ PАСХОДЯЩЕЕСЯ");
  return c;
}

// The first two lines of a hand-made section file of the given interval count.
std::string sectionHead(int nint) {
  return " 4             1             " + std::to_string(nint) + " \r\n\"h\"\r\n";
}

// The section curve file of a branched diverging connection, m = 3: 25 lines.
TEST(SectionFile, WrittenLines) {
  TempDir dir;
  datafiles::writeSectionFile(datafiles::sectionFileName(3), section(3, 3));
  const std::string bytes = readBytes("SOED3.BAS");
  EXPECT_TRUE(bytes.ends_with("\r\n"));
  const std::vector<std::string> l = linesOf(bytes);
  ASSERT_EQ(l.size(), 25u);
  EXPECT_EQ(l[0], " 3             3             20 ");
  EXPECT_EQ(l[1], quoted("      i           Q          Hw         Hпотp        Hpасп"));
  EXPECT_EQ(l[2], "      1.0000      0.0000      0.0123     40.1235     24.0000");
  EXPECT_EQ(l[22], "     21.0000     10.0000      0.2591     42.5926      4.0000");
  EXPECT_EQ(l[23], quoted("Это хаpактеpистики соединения тpуб m=") + ",3");
  EXPECT_EQ(l[24], quoted("PАЗВЕТВЛЕННОЕ PАСХОДЯЩЕЕСЯ"));
}

// The reader takes the counts and the rows, rounded to four decimals; it reads the closing lines
// only when asked, and then the connection title into the curve's title.
TEST(SectionFile, ReadBack) {
  TempDir dir;
  datafiles::writeSectionFile("SOED1.BAS", section(1, 0));
  const Curve s = datafiles::readSectionFile("SOED1.BAS");
  EXPECT_EQ(s.number, 1);
  EXPECT_EQ(s.Tsoed, 0);
  EXPECT_EQ(s.Nint, 20);
  EXPECT_EQ(s.columnHeader,
            numbers::cp866("      i           Q          Hw         Hпотp        Hpасп"));
  EXPECT_EQ(s.Hw(1), 0.0123f);
  EXPECT_EQ(s.Q(21), 10.0f);
  EXPECT_EQ(s.Hpotr(21), 42.5926f);
  EXPECT_EQ(s.Hrasp(21), 4.0f);
  EXPECT_EQ(s.Q(22), 0.0f);
  EXPECT_EQ(s.title, "");
  EXPECT_EQ(datafiles::readSectionFile("SOED1.BAS", SectionTail::kRead).title,
            numbers::cp866("PАЗВЕТВЛЕННОЕ PАСХОДЯЩЕЕСЯ"));
}

// The golden sections (the chain's and the connections') read with their closing lines and
// written again give their own bytes back; section 1 of the chain is checked value by value.
TEST(SectionFile, GoldenFilesRoundTripUnchanged) {
  for (const char* name : {"chain/SOED1.BAS", "chain/SOED2.BAS", "joincurve/series.SOED1.BAS",
                           "joincurve/parallel.SOED2.BAS", "joincurve/diverging.SOED3.BAS",
                           "joincurve/converging.SOED4.BAS", "joincurve/nested.SOED5.BAS"}) {
    TempDir dir;
    datafiles::writeSectionFile(
        "SOED.BAS", datafiles::readSectionFile(golden(name).string(), SectionTail::kRead));
    EXPECT_EQ(readBytes("SOED.BAS"), testsupport::goldenBytes(name)) << name;
  }
  const Curve s =
      datafiles::readSectionFile(golden("chain/SOED1.BAS").string(), SectionTail::kRead);
  EXPECT_EQ(s.number, 1);
  EXPECT_EQ(s.Tsoed, 1);
  EXPECT_EQ(s.Nint, 20);
  EXPECT_EQ(s.Q(11), 5.0f);
  EXPECT_EQ(s.Hw(11), 7.1061f);
  EXPECT_EQ(s.Hpotr(11), 27.2998f);
  EXPECT_EQ(s.Hrasp(11), 33.8623f);
  EXPECT_EQ(s.Hpotr(21), 46.3881f);
  EXPECT_EQ(s.title, numbers::cp866("ПОСЛЕДОВАТЕЛЬНОЕ СОЕДИНЕНИЕ ИЛИ ОДНА ТPУБА"));
}

// A row value that fills its whole field, or overflows it, still reads back as a field of its
// own, and so do the fields after it.
TEST(SectionFile, FullWidthRowValueStaysSeparable) {
  TempDir dir;
  Curve c = section(2, 1);
  c.Nint = 1;
  c.Q(1) = 1;
  c.Hw(1) = -123456.1234f;
  c.Hpotr(1) = 2;
  c.Hrasp(1) = 3;
  c.Q(2) = 2;
  c.Hw(2) = 1234567.5f;
  c.Hpotr(2) = 12345678.0f;
  c.Hrasp(2) = 4;
  datafiles::writeSectionFile("SOED2.BAS", c);
  const Curve s = datafiles::readSectionFile("SOED2.BAS");
  ASSERT_EQ(s.Nint, 1);
  EXPECT_EQ(s.Hw(1), -123456.1234f);
  EXPECT_EQ(s.Hpotr(1), 2.0f);
  EXPECT_EQ(s.Hrasp(1), 3.0f);
  EXPECT_EQ(s.Hw(2), 1234567.5f);
  EXPECT_EQ(s.Hpotr(2), 12345678.0f);
  EXPECT_EQ(s.Hrasp(2), 4.0f);
}

// The row numbers of a section are read as numbers only: one beyond a 16-bit integer is no fault
// here (netcurve's loader), unlike in a curve file.
TEST(SectionFile, RowNumberIsReadAsANumber) {
  TempDir dir;
  writeBytes("SOED4.BAS", sectionHead(0) + "99999,7,0,0,0\r\n");
  EXPECT_EQ(datafiles::readSectionFile("SOED4.BAS").Q(1), 7.0f);
}

// Each fault of the reader reports the line being read and names the file: a 61st row is code 9,
// a file shorter than its count code 62 (in the closing lines only when they are read), a count
// beyond a 16-bit integer code 6, a missing file code 53.
TEST(SectionFile, FaultsOfHandMadeFiles) {
  struct Case {
    const char* what;
    std::string bytes;
    SectionTail tail;
    const char* report;
  };
  const std::vector<Case> cases = {
      {"60 intervals", sectionHead(60) + handMadeRows(61), SectionTail::kSkip,
       "Error 9  at pgm-ctr: 233 "},
      {"60 intervals, 60 rows", sectionHead(60) + handMadeRows(60), SectionTail::kSkip,
       "Error 62  at pgm-ctr: 233 "},
      {"a row short", sectionHead(2) + handMadeRows(2) + "      1.0000\r\n", SectionTail::kSkip,
       "Error 62  at pgm-ctr: 233 "},
      {"no closing lines", sectionHead(2) + handMadeRows(3), SectionTail::kRead,
       "Error 62  at pgm-ctr: 234 "},
      {"no title", sectionHead(2) + handMadeRows(3) + "\"m=\",4\r\n", SectionTail::kRead,
       "Error 62  at pgm-ctr: 234 "},
      {"no column header", " 4             1             2 \r\n", SectionTail::kSkip,
       "Error 62  at pgm-ctr: 232 "},
      {"first line short", " 4             1 \r\n", SectionTail::kSkip,
       "Error 62  at pgm-ctr: 231 "},
      {"interval count 40000", " 4             1             40000 \r\n", SectionTail::kSkip,
       "Error 6  at pgm-ctr: 231 "},
  };
  for (const Case& c : cases) {
    TempDir dir;
    writeBytes("SOED4.BAS", c.bytes);
    const numbers::Fault f =
        testsupport::faultOf([&] { datafiles::readSectionFile("SOED4.BAS", c.tail); });
    EXPECT_EQ(numbers::fatalReportLine(f), c.report) << c.what;
    EXPECT_EQ(f.file(), "SOED4.BAS") << c.what;
  }
  TempDir dir;
  writeBytes("SOED4.BAS", sectionHead(2) + handMadeRows(3));
  EXPECT_EQ(datafiles::readSectionFile("SOED4.BAS").Q(3), 3.0f);  // the rows are all it needs
  const numbers::Fault missing =
      testsupport::faultOf([] { datafiles::readSectionFile("SOED5.BAS"); });
  EXPECT_EQ(numbers::fatalReportLine(missing), "Error 53  at pgm-ctr: 230 ");
  EXPECT_EQ(missing.file(), "SOED5.BAS");
  const numbers::Fault unwritable =
      testsupport::faultOf([] { datafiles::writeSectionFile("missing/SOED5.BAS", Curve{}); });
  EXPECT_EQ(numbers::fatalReportLine(unwritable), "Error 75  at pgm-ctr: 239 ");
  EXPECT_EQ(unwritable.file(), "missing/SOED5.BAS");
}

// The file names: upper case, the number without leading zeros.
TEST(SectionFile, FileNames) {
  EXPECT_EQ(datafiles::sectionFileName(1), "SOED1.BAS");
  EXPECT_EQ(datafiles::sectionFileName(15), "SOED15.BAS");
}

}  // namespace

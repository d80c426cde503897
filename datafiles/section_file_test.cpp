// Section, connection segment and pipeline curve files: their first and last lines, row widths and
// line counts, and how their readers take them back.
#include "datafiles/section_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbers/cp866.h"
#include "numbers/fault.h"
#include "testsupport/temp_dir.h"

namespace {

using datafiles::CurvePoint;
using testsupport::readBytes;
using testsupport::TempDir;

std::vector<std::string> lines(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    out.push_back(bytes.substr(start, end - start));
  }
  EXPECT_EQ(start, bytes.size()) << "the last line lacks its CR LF";
  return out;
}

std::string quoted(const std::string& utf8) { return "\"" + console::cp866(utf8) + "\""; }

// 21 rows of a connection's curve (the row numbers left 0: the writers number the rows).
std::vector<CurvePoint> rows() {
  std::vector<CurvePoint> r;
  for (int i = 1; i <= 21; ++i) {
    r.push_back({0, 0.5f * (i - 1), 0.01234f * i, 40.0f + 0.123456f * i, 25.0f - i});
  }
  return r;
}

// The section curve file of a branched diverging connection, m = 3: 25 lines.
TEST(SectionFile, SectionFileLines) {
  TempDir dir;
  datafiles::writeSectionFile("SOED3.BAS", 3, 3, 20, rows(),
                              console::cp866("PАЗВЕТВЛЕННОЕ PАСХОДЯЩЕЕСЯ"));
  const std::vector<std::string> l = lines(readBytes("SOED3.BAS"));
  ASSERT_EQ(l.size(), 25u);
  EXPECT_EQ(l[0], " 3             3             20 ");
  EXPECT_EQ(l[0].size(), 32u);
  EXPECT_EQ(l[1], quoted("      i           Q          Hw         Hпотp        Hpасп"));
  EXPECT_EQ(l[2], "      1.0000      0.0000      0.0123     40.1235     24.0000");
  EXPECT_EQ(l[22], "     21.0000     10.0000      0.2591     42.5926      4.0000");
  EXPECT_EQ(l[23], quoted("Это хаpактеpистики соединения тpуб m=") + ",3");
  EXPECT_EQ(l[24], quoted("PАЗВЕТВЛЕННОЕ PАСХОДЯЩЕЕСЯ"));
}

// The section reader takes the counts and the rows, rounded to four decimals, and stops there.
TEST(SectionFile, SectionFileReadBack) {
  TempDir dir;
  datafiles::writeSectionFile("SOED1.BAS", 1, 0, 20, rows(),
                              console::cp866("PАЗВЕТВЛЕННОЕ PАСХОДЯЩЕЕСЯ"));
  const datafiles::SectionCurve s = datafiles::readSectionFile("SOED1.BAS");
  EXPECT_EQ(s.number, 1);
  EXPECT_EQ(s.Tsoed, 0);
  EXPECT_EQ(s.Nint, 20);
  ASSERT_EQ(s.points.size(), 21u);
  EXPECT_EQ(s.points[0].i, 1);
  EXPECT_EQ(s.points[0].Hw, 0.0123f);
  EXPECT_EQ(s.points[20].i, 21);
  EXPECT_EQ(s.points[20].Q, 10.0f);
  EXPECT_EQ(s.points[20].Hpotr, 42.5926f);
  EXPECT_EQ(s.points[20].Hrasp, 4.0f);
}

// A row value that fills its whole field, or overflows it, still reads back as a field of its
// own, and so do the fields after it.
TEST(SectionFile, FullWidthRowValueStaysSeparable) {
  TempDir dir;
  std::vector<CurvePoint> r = {{0, 1, -123456.1234f, 2, 3}, {0, 2, 1234567.5f, 12345678.0f, 4}};
  datafiles::writeSectionFile("SOED2.BAS", 2, 1, 1, r,
                              console::cp866("PАЗВЕТВЛЕННОЕ PАСХОДЯЩЕЕСЯ"));
  const datafiles::SectionCurve s = datafiles::readSectionFile("SOED2.BAS");
  ASSERT_EQ(s.points.size(), 2u);
  EXPECT_EQ(s.points[0].Hw, -123456.1234f);
  EXPECT_EQ(s.points[0].Hpotr, 2.0f);
  EXPECT_EQ(s.points[0].Hrasp, 3.0f);
  EXPECT_EQ(s.points[1].Hw, 1234567.5f);
  EXPECT_EQ(s.points[1].Hpotr, 12345678.0f);
  EXPECT_EQ(s.points[1].Hrasp, 4.0f);
}

// The section reader on a missing or short file.
TEST(SectionFile, SectionReaderFaults) {
  TempDir dir;
  try {
    datafiles::readSectionFile("SOED4.BAS");
    ADD_FAILURE() << "no fault";
  } catch (const console::Fault& f) {
    EXPECT_EQ(f.code(), console::kFileNotFound);
  }
  testsupport::writeBytes("SOED4.BAS",
                          " 4             1             2 \r\n\"h\"\r\n      1.0000\r\n");
  try {
    datafiles::readSectionFile("SOED4.BAS");
    ADD_FAILURE() << "no fault";
  } catch (const console::Fault& f) {
    EXPECT_EQ(f.code(), console::kInputPastEnd);
  }
}

// The connection segment curve file: its texts, 11-character rows, 25 lines.
TEST(SectionFile, ConnectionSegmentFileLines) {
  TempDir dir;
  datafiles::writeConnectionSegmentFile("HPOT7.BAS", 1, 20, rows(), 7);
  const std::vector<std::string> l = lines(readBytes("HPOT7.BAS"));
  ASSERT_EQ(l.size(), 25u);
  EXPECT_EQ(l[0], quoted("Характеристики соединения. Cтатус - ОТРЕЗОК") + ",1");
  EXPECT_EQ(l[1], " 20 ");
  EXPECT_EQ(l[2], quoted("  i            Q           Hw        Hпотp     Hpасп "));
  EXPECT_EQ(l[3], "     1.0000     0.0000     0.0123    40.1235    24.0000");
  EXPECT_EQ(l[24], quoted("Это характеристики участка сложного ветвления") + ",7");
}

// Read by the curve reader, a connection segment file gives the status as the segment number and
// elevations 0 (its last line holds words where the elevations stand).
TEST(SectionFile, ConnectionSegmentFileReadAsCurve) {
  TempDir dir;
  datafiles::writeConnectionSegmentFile("HPOT7.BAS", 1, 20, rows(), 7);
  const datafiles::CharacteristicCurve c = datafiles::readCurveFile("HPOT7.BAS");
  EXPECT_EQ(c.title, console::cp866("Характеристики соединения. Cтатус - ОТРЕЗОК"));
  EXPECT_EQ(c.segment, 1);
  EXPECT_EQ(c.Nint, 20);
  ASSERT_EQ(c.points.size(), 21u);
  EXPECT_EQ(c.points[20].i, 21);
  EXPECT_EQ(c.points[20].Hpotr, 42.5926f);
  EXPECT_EQ(c.Z1, 0.0f);
  EXPECT_EQ(c.Z2, 0.0f);
  datafiles::writeConnectionSegmentFile("APP.BAS", -1, 20, rows(), -5);
  const std::vector<std::string> l = lines(readBytes("APP.BAS"));
  EXPECT_EQ(l[0], quoted("Характеристики соединения. Cтатус - ОТРЕЗОК") + ",-1");
  EXPECT_EQ(l[24], quoted("Это характеристики участка сложного ветвления") + ",-5");
}

// The pipeline curve file: its first line, header, 12-character rows and the zoned 0, 0 at the end.
TEST(SectionFile, PipelineFileLines) {
  TempDir dir;
  datafiles::writePipelineFile("HPTSUM.BAS", 2, 20, rows());
  const std::vector<std::string> l = lines(readBytes("HPTSUM.BAS"));
  ASSERT_EQ(l.size(), 25u);
  EXPECT_EQ(l[0], quoted("Это кривая потребного напора сложного тpубопровода") + ",2");
  EXPECT_EQ(l[1], " 20 ");
  EXPECT_EQ(l[2], quoted("       i          Q           Hw        Hпотp       Hpасп"));
  EXPECT_EQ(l[3], "      1.0000      0.0000      0.0123     40.1235     24.0000");
  EXPECT_EQ(l[24], " 0             0 ");
  EXPECT_EQ(l[24].size(), 17u);
}

}  // namespace

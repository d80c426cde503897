// Characteristic curve file: the exact lines a segment curve is written as, and the reader taking
// back every value rounded to its field.
#include "datafiles/curve_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "numbers/cp866.h"
#include "numbers/fault.h"
#include "testsupport/temp_dir.h"

namespace {

using datafiles::CharacteristicCurve;
using datafiles::CurvePoint;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

int faultCode(const std::function<void()>& f) {
  try {
    f();
  } catch (const console::Fault& fault) {
    return fault.code();
  }
  return 0;
}

std::vector<std::string> lines(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    out.push_back(bytes.substr(start, end - start));
  }
  EXPECT_EQ(start, bytes.size()) << "the last line lacks its CR LF";
  return out;
}

// A curve as segcurve makes it: segment 12, 20 intervals, values with more decimals than the file.
CharacteristicCurve segmentCurve() {
  CharacteristicCurve c;
  c.title = console::cp866("Данные по отpезку тpубопpовода N =");
  c.segment = 12;
  c.Nint = 20;
  c.columnHeader = datafiles::segmentColumnHeader();
  for (int i = 1; i <= 21; ++i) {
    const float q = i == 1 ? 0.000001f : 0.5f * (i - 1);
    c.points.push_back(
        {static_cast<std::int16_t>(i), q, 0.04321f * i * i, 20.123456f + i, 30.98761f - 2.5f * i});
  }
  c.Z1 = 12.345f;
  c.Z2 = -3.456f;
  return c;
}

// The column header: 54 characters, CP866, with the Latin p where the labels hold it.
TEST(CurveFile, SegmentColumnHeaderBytes) {
  EXPECT_EQ(datafiles::segmentColumnHeader(),
            "     i          Q          Hw        H\xAF\xAE\xE2p       Hp\xA0\xE1\xAF");
}

// The 25 lines of a segment curve: title line, count, header, 21 points, elevations.
TEST(CurveFile, WrittenLines) {
  TempDir dir;
  datafiles::writeCurveFile(datafiles::curveFileName(12), segmentCurve());
  const std::vector<std::string> l = lines(readBytes("HPOT12.BAS"));
  ASSERT_EQ(l.size(), 25u);
  EXPECT_EQ(l[0], "\"" + segmentCurve().title + "\",12");
  EXPECT_EQ(l[0].substr(l[0].size() - 7), "N =\",12");
  EXPECT_EQ(l[1], " 20 ");
  EXPECT_EQ(l[2], "\"" + datafiles::segmentColumnHeader() + "\"");
  EXPECT_EQ(l[3], "     1.0000     0.0000     0.0432    21.1235    28.4876");
  EXPECT_EQ(l[23], "    21.0000    10.0000    19.0556    41.1235   -21.5124");
  EXPECT_EQ(l[24], "   12.35   -3.46");
}

// Single point lines: the width of each field and the place of the minus sign.
TEST(CurveFile, PointLineFields) {
  struct Case {
    CurvePoint p;
    std::string line;
  };
  const std::vector<Case> cases = {
      {{21, 10.0f, 18.1529f, 38.3465f, 22.8155f},
       "    21.0000    10.0000    18.1529    38.3465    22.8155"},
      {{3, 1, 0, 0, -12.5f}, "     3.0000     1.0000     0.0000     0.0000   -12.5000"},
      {{1, 0.000001f, 0, 0, -0.00001f}, "     1.0000     0.0000     0.0000     0.0000    -0.0000"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    CharacteristicCurve curve;
    curve.Nint = 0;
    curve.points = {c.p};
    datafiles::writeCurveFile("HPOT1.BAS", curve);
    const std::vector<std::string> l = lines(readBytes("HPOT1.BAS"));
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[3], c.line);
    EXPECT_EQ(l[3].size(), 55u);
  }
}

// Writing and reading back gives every value rounded to the decimals of its field.
TEST(CurveFile, RoundTrip) {
  TempDir dir;
  const CharacteristicCurve w = segmentCurve();
  datafiles::writeCurveFile("HPOT12.BAS", w);
  const CharacteristicCurve r = datafiles::readCurveFile("HPOT12.BAS");
  EXPECT_EQ(r.title, w.title);
  EXPECT_EQ(r.segment, 12);
  EXPECT_EQ(r.Nint, 20);
  EXPECT_EQ(r.columnHeader, datafiles::segmentColumnHeader());
  ASSERT_EQ(r.points.size(), 21u);
  EXPECT_EQ(r.points[0].i, 1);
  EXPECT_EQ(r.points[0].Q, 0.0f);
  EXPECT_EQ(r.points[0].Hw, 0.0432f);
  EXPECT_EQ(r.points[0].Hpotr, 21.1235f);
  EXPECT_EQ(r.points[20].i, 21);
  EXPECT_EQ(r.points[20].Q, 10.0f);
  EXPECT_EQ(r.points[20].Hrasp, -21.5124f);
  EXPECT_EQ(r.Z1, 12.35f);
  EXPECT_EQ(r.Z2, -3.46f);
}

// The interval count in the file decides how many points are read; a file shorter than that is
// code 62, a missing one code 53.
TEST(CurveFile, ReaderFollowsTheIntervalCount) {
  TempDir dir;
  const std::string head = "\"t\",3\r\n 2 \r\n\"h\"\r\n";
  const std::string rows =
      "     1.0000     0.0000     1.0000     2.0000     3.0000\r\n"
      "     2.0000     1.0000     1.5000     2.5000     3.5000\r\n"
      "     3.0000     2.0000     2.0000     3.0000     4.0000\r\n";
  writeBytes("HPOT3.BAS", head + rows + "    1.00    2.00\r\n");
  const CharacteristicCurve c = datafiles::readCurveFile("HPOT3.BAS");
  EXPECT_EQ(c.segment, 3);
  ASSERT_EQ(c.points.size(), 3u);
  EXPECT_EQ(c.points[2].Hrasp, 4.0f);
  EXPECT_EQ(c.Z2, 2.0f);
  writeBytes("HPOT3.BAS", head + rows);
  EXPECT_EQ(faultCode([] { datafiles::readCurveFile("HPOT3.BAS"); }), console::kInputPastEnd);
  writeBytes("HPOT3.BAS", "\"t\",3\r\n 30000 \r\n\"h\"\r\n" + rows);
  EXPECT_EQ(faultCode([] { datafiles::readCurveFile("HPOT3.BAS"); }), console::kInputPastEnd);
  EXPECT_EQ(faultCode([] { datafiles::readCurveFile("HPOT4.BAS"); }), console::kFileNotFound);
}

// The file names: upper case, the number without leading zeros.
TEST(CurveFile, FileNames) {
  EXPECT_EQ(datafiles::curveFileName(1), "HPOT1.BAS");
  EXPECT_EQ(datafiles::curveFileName(30), "HPOT30.BAS");
}

}  // namespace

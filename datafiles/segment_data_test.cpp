// Segment data file: the exact bytes of a written file, and the reader on the written layout and on
// hand-made files at the edges of its tables.
#include "datafiles/segment_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "numbers/cp866.h"
#include "testsupport/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using datafiles::SegmentData;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

const fs::path kTestData = fs::path(__FILE__).parent_path() / "testdata";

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
  if (start < bytes.size()) out.push_back(bytes.substr(start));
  return out;
}

const std::string& header() {
  static const std::string text = console::cp866("Данные по отpезку тpубопpовода N =");
  return text;
}

// Segment 4 with one pipe and one resistance, in the units segdata stores (m, Pa).
SegmentData example() {
  SegmentData s;
  s.header = header();
  s.N = 4;
  s.M = 1;
  s.Ntr = 1;
  s.Nref = 1;
  s.L(1) = 1000;
  s.d(1) = 100.0f / 1000;
  s.Delta(1) = 0.1f / 1000;
  s.zeta(1) = 2;
  s.dz(1) = 100.0f / 1000;
  s.Z1 = 0;
  s.Z2 = 10;
  s.P1 = 500.0f * 1000;
  s.P2 = 100.0f * 1000;
  return s;
}

// A segment of n pipes and m resistances, every value distinct and a float nearest to a decimal
// of at most 6 places, so that it comes back unchanged.
SegmentData segment(int pipes, int resistances) {
  SegmentData s = example();
  s.Ntr = static_cast<std::int16_t>(pipes);
  s.M = static_cast<std::int16_t>(resistances);
  for (int i = 1; i <= pipes; ++i) {
    s.L(i) = static_cast<float>(100.0L * i);
    s.d(i) = static_cast<float>(i / 100.0L);
    s.Delta(i) = static_cast<float>(i / 100000.0L);
  }
  for (int j = 1; j <= resistances; ++j) {
    s.zeta(j) = static_cast<float>(j / 2.0L);
    s.dz(j) = static_cast<float>(j / 500.0L);
  }
  return s;
}

// The written example is byte for byte the reference file.
TEST(SegmentFile, ExampleMatchesReferenceBytes) {
  TempDir dir;
  datafiles::writeSegmentFile(datafiles::segmentFileName(4), example());
  EXPECT_EQ(readBytes("trub4.bas"), readBytes(kTestData / "trub4.bas"));
}

// The reference file reads back into the example's values.
TEST(SegmentFile, ReferenceFileReadsBack) {
  const SegmentData s = datafiles::readSegmentFile((kTestData / "trub4.bas").string());
  EXPECT_EQ(s.header, header());
  EXPECT_EQ(s.N, 4);
  EXPECT_EQ(s.M, 1);
  EXPECT_EQ(s.Ntr, 1);
  EXPECT_EQ(s.Nref, 1);
  EXPECT_EQ(s.L(1), 1000.0f);
  EXPECT_EQ(s.d(1), 0.1f);
  EXPECT_EQ(s.Delta(1), 0.0001f);
  EXPECT_EQ(s.zeta(1), 2.0f);
  EXPECT_EQ(s.dz(1), 0.1f);
  EXPECT_EQ(s.Z1, 0.0f);
  EXPECT_EQ(s.Z2, 10.0f);
  EXPECT_EQ(s.P1, 500000.0f);
  EXPECT_EQ(s.P2, 100000.0f);
}

// The file names: lower case, the number without leading zeros.
TEST(SegmentFile, FileNames) {
  EXPECT_EQ(datafiles::segmentFileName(1), "trub1.bas");
  EXPECT_EQ(datafiles::segmentFileName(30), "trub30.bas");
}

// The line count follows the counts: 3 + M lines, plus Ntr when positive; both tables read back
// to their capacity.
TEST(SegmentFile, LineCountsAndFullTables) {
  struct Case {
    int pipes, resistances;
    std::size_t lines;
  };
  for (const Case c : {Case{0, 1, 4}, Case{1, 1, 5}, Case{10, 20, 33}, Case{3, 0, 6}}) {
    TempDir dir;
    const SegmentData written = segment(c.pipes, c.resistances);
    datafiles::writeSegmentFile("trub5.bas", written);
    EXPECT_EQ(lines(readBytes("trub5.bas")).size(), c.lines) << c.pipes << " " << c.resistances;
    const SegmentData s = datafiles::readSegmentFile("trub5.bas");
    ASSERT_EQ(s.Ntr, c.pipes);
    ASSERT_EQ(s.M, c.resistances);
    for (int i = 1; i <= c.pipes; ++i) {
      EXPECT_EQ(s.L(i), written.L(i));
      EXPECT_EQ(s.d(i), written.d(i));
      EXPECT_EQ(s.Delta(i), written.Delta(i));
    }
    for (int j = 1; j <= c.resistances; ++j) {
      EXPECT_EQ(s.zeta(j), written.zeta(j));
      EXPECT_EQ(s.dz(j), written.dz(j));
    }
    EXPECT_EQ(s.P2, written.P2);
  }
}

// No pipes: 0 in the middle zone of the counts record and the resistances read next.
TEST(SegmentFile, NoPipes) {
  TempDir dir;
  SegmentData s = example();
  s.Ntr = 0;
  datafiles::writeSegmentFile("trub4.bas", s);
  const std::vector<std::string> l = lines(readBytes("trub4.bas"));
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[1], " 1             0             1 ");
  EXPECT_EQ(l[2], "     2.000000     0.100000");
  const SegmentData r = datafiles::readSegmentFile("trub4.bas");
  EXPECT_EQ(r.Ntr, 0);
  EXPECT_EQ(r.zeta(1), 2.0f);
  EXPECT_EQ(r.P1, 500000.0f);
}

// Values are stored to the decimals of their fields: 6 for the pipes and resistances (a roughness
// of 0.0005 mm or less becomes 0), 3 for the elevations and pressures.
TEST(SegmentFile, ValuesComeBackRounded) {
  TempDir dir;
  SegmentData s = example();
  s.Delta(1) = 0.0005f / 1000;
  s.d(1) = 0.0254f;
  s.zeta(1) = 0.1234567f;
  s.Z1 = 12.3456f;
  s.P2 = 0;
  datafiles::writeSegmentFile("trub4.bas", s);
  const std::vector<std::string> l = lines(readBytes("trub4.bas"));
  EXPECT_EQ(l[2], "  1000.000000     0.025400     0.000000");
  EXPECT_EQ(l[4], "       12.346       10.000   500000.000        0.000");
  const SegmentData r = datafiles::readSegmentFile("trub4.bas");
  EXPECT_EQ(r.Delta(1), 0.0f);
  EXPECT_EQ(r.zeta(1), 0.123457f);
  EXPECT_EQ(r.Z1, 12.346f);
  EXPECT_EQ(r.P2, 0.0f);
}

// The observer hears of each group after its fields are read, in the file's order.
TEST(SegmentFile, ObserverFollowsTheGroups) {
  struct Log : datafiles::SegmentReadObserver {
    std::vector<std::string> seen;
    void header(const SegmentData& s) override { seen.push_back("header " + std::to_string(s.N)); }
    void counts(const SegmentData& s) override {
      seen.push_back("counts " + std::to_string(s.M) + " " + std::to_string(s.Ntr));
    }
    void pipe(const SegmentData& s, int i) override {
      seen.push_back("pipe " + std::to_string(i) + " " + std::to_string(int(s.L(i))));
    }
    void pipesDone(const SegmentData&) override { seen.push_back("pipes done"); }
    void resistance(const SegmentData& s, int j) override {
      seen.push_back("resistance " + std::to_string(j) + " " + std::to_string(s.zeta(j)));
    }
    void resistancesDone(const SegmentData&) override { seen.push_back("resistances done"); }
    void ends(const SegmentData& s) override {
      seen.push_back("ends " + std::to_string(int(s.P2)));
    }
  };
  TempDir dir;
  datafiles::writeSegmentFile("trub4.bas", segment(2, 1));
  Log log;
  datafiles::readSegmentFile("trub4.bas", &log);
  EXPECT_EQ(log.seen, (std::vector<std::string>{"header 4", "counts 1 2", "pipe 1 100",
                                                "pipe 2 200", "pipes done", "resistance 1 0.500000",
                                                "resistances done", "ends 100000"}));
}

// Hand-made files: more pipes or resistances than the tables hold stop at the first one beyond
// (code 9), fewer fields than announced is code 62, a missing file code 53.
TEST(SegmentFile, FaultsOfHandMadeFiles) {
  const std::string head = "\"h\",4\r\n";
  const std::string pipe = "   10.000000     0.100000     0.000100\r\n";
  const std::string resistance = "     2.000000     0.100000\r\n";
  const std::string ends = "        0.000       10.000        0.000        0.000\r\n";
  std::string elevenPipes = head + " 1             11            1 \r\n";
  for (int i = 0; i < 11; ++i) elevenPipes += pipe;
  elevenPipes += resistance + ends;
  std::string twentyOne = head + " 21            0             1 \r\n";
  for (int j = 0; j < 21; ++j) twentyOne += resistance;
  twentyOne += ends;
  struct Case {
    std::string bytes;
    int code;
  };
  const std::vector<Case> cases = {
      {elevenPipes, console::kSubscript},
      {twentyOne, console::kSubscript},
      {head + " 1             2             1 \r\n" + pipe + resistance + ends,
       console::kInputPastEnd},
      {head + " 1             1             1 \r\n" + pipe + resistance, console::kInputPastEnd},
      {head, console::kInputPastEnd},
  };
  for (const Case& c : cases) {
    TempDir dir;
    writeBytes("trub4.bas", c.bytes);
    EXPECT_EQ(faultCode([] { datafiles::readSegmentFile("trub4.bas"); }), c.code) << c.bytes;
  }
  TempDir dir;
  EXPECT_EQ(faultCode([] { datafiles::readSegmentFile("trub4.bas"); }), console::kFileNotFound);
}

// A last line without its CR LF is still read to its last field; nothing after P2 is read.
TEST(SegmentFile, LastLineWithoutLineEndAndTrailingData) {
  TempDir dir;
  std::string bytes = readBytes(kTestData / "trub4.bas");
  bytes.resize(bytes.size() - 2);
  writeBytes("trub4.bas", bytes);
  EXPECT_EQ(datafiles::readSegmentFile("trub4.bas").P2, 100000.0f);
  writeBytes("trub4.bas", bytes + "\r\ngarbage,\"\r\n");
  EXPECT_EQ(datafiles::readSegmentFile("trub4.bas").P2, 100000.0f);
}

}  // namespace

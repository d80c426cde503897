// Segment data file: the exact bytes of a written file, the golden files of the chain read and
// written back unchanged, the reader at the edges of its tables, and the report row and file of
// every fault of the reader.
#include "datafiles/segment_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "numbers/cp866.h"
#include "testsupport/faults.h"
#include "testsupport/golden.h"
#include "testsupport/lines.h"
#include "testsupport/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using datafiles::SegmentData;
using testsupport::golden;
using testsupport::goldenBytes;
using testsupport::linesOf;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

const std::string& header() {
  static const std::string text = numbers::cp866("Данные по отpезку тpубопpовода N =");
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

// The written example is byte for byte the chain's segment 4.
TEST(SegmentFile, ExampleMatchesGoldenBytes) {
  TempDir dir;
  datafiles::writeSegmentFile(datafiles::segmentFileName(4), example());
  EXPECT_EQ(readBytes("trub4.bas"), goldenBytes("chain/trub4.bas"));
}

// The golden segment 4 reads back into the example's values.
TEST(SegmentFile, GoldenFileReadsBack) {
  const SegmentData s = datafiles::readSegmentFile(golden("chain/trub4.bas").string());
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

// Every segment file of the chain (one and two pipes, one and two resistances, a rise) read and
// written again gives its own bytes back; segment 2 is checked value by value too.
TEST(SegmentFile, GoldenFilesRoundTripUnchanged) {
  for (const char* name : {"trub1.bas", "trub2.bas", "trub3.bas", "trub4.bas"}) {
    TempDir dir;
    const std::string path = golden(std::string("chain/") + name).string();
    datafiles::writeSegmentFile(name, datafiles::readSegmentFile(path));
    EXPECT_EQ(readBytes(name), readBytes(path)) << name;
  }
  const SegmentData s = datafiles::readSegmentFile(golden("chain/trub2.bas").string());
  EXPECT_EQ(s.N, 2);
  ASSERT_EQ(s.Ntr, 2);
  ASSERT_EQ(s.M, 2);
  EXPECT_EQ(s.L(2), 400.0f);
  EXPECT_EQ(s.d(2), 0.08f);
  EXPECT_EQ(s.Delta(2), 0.0002f);
  EXPECT_EQ(s.zeta(2), 4.0f);
  EXPECT_EQ(s.dz(2), 0.08f);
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
    EXPECT_EQ(linesOf(readBytes("trub5.bas")).size(), c.lines) << c.pipes << " " << c.resistances;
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
  const std::vector<std::string> l = linesOf(readBytes("trub4.bas"));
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
  const std::string bytes = readBytes("trub4.bas");
  EXPECT_TRUE(bytes.ends_with("\r\n"));
  const std::vector<std::string> l = linesOf(bytes);
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[2], "  1000.000000     0.025400     0.000000");
  EXPECT_EQ(l[3], "     0.123457     0.100000");
  EXPECT_EQ(l[4], "       12.346       10.000   500000.000        0.000");
  const SegmentData r = datafiles::readSegmentFile("trub4.bas");
  EXPECT_EQ(r.Delta(1), 0.0f);
  EXPECT_EQ(r.zeta(1), 0.123457f);
  EXPECT_EQ(r.Z1, 12.346f);
  EXPECT_EQ(r.P2, 0.0f);
}

// The segment as the file carries it, without the file, is what the reader gives back from the
// written file, to the bit: values that round at their decimals (a smooth pipe's 0.0015 mm, an
// odd diameter, a pressure with a fraction of a pascal, negative elevations, a field wider than
// its pattern), the full tables, and entries beyond the counts, which the file does not carry.
TEST(SegmentFile, StoredSegmentIsWhatTheFileGivesBack) {
  SegmentData odd = example();
  odd.Ntr = 2;
  odd.M = 2;
  odd.L(2) = 1234567.25f;  // wider than "######.######"
  odd.d(1) = 0.1234567f;
  odd.d(2) = 0.0799999f;
  odd.Delta(1) = 0.0000015f;
  odd.Delta(2) = 0.0000004f;
  odd.zeta(2) = 2.5000005f;
  odd.dz(2) = 0.0650004f;
  odd.Z1 = -12.3456f;
  odd.Z2 = 3.0005f;
  odd.P1 = 123456.7891f;
  odd.P2 = 2500000000.0f;  // wider than "#########.###"
  odd.L(3) = 7;            // beyond Ntr
  odd.zeta(3) = 9;         // beyond M
  SegmentData none = example();
  none.Ntr = 0;
  for (const SegmentData& written : {odd, segment(10, 20), none}) {
    TempDir dir;
    datafiles::writeSegmentFile("trub4.bas", written);
    const SegmentData r = datafiles::readSegmentFile("trub4.bas");
    const SegmentData s = datafiles::storedSegment(written);
    EXPECT_EQ(s.header, r.header);
    EXPECT_EQ(s.N, r.N);
    ASSERT_EQ(s.Ntr, r.Ntr);
    ASSERT_EQ(s.M, r.M);
    EXPECT_EQ(s.Nref, r.Nref);
    for (int i = 0; i <= 10; ++i) {
      EXPECT_EQ(s.L(i), r.L(i)) << "pipe " << i;
      EXPECT_EQ(s.d(i), r.d(i)) << "pipe " << i;
      EXPECT_EQ(s.Delta(i), r.Delta(i)) << "pipe " << i;
    }
    for (int j = 0; j <= 20; ++j) {
      EXPECT_EQ(s.zeta(j), r.zeta(j)) << "resistance " << j;
      EXPECT_EQ(s.dz(j), r.dz(j)) << "resistance " << j;
    }
    EXPECT_EQ(s.Z1, r.Z1);
    EXPECT_EQ(s.Z2, r.Z2);
    EXPECT_EQ(s.P1, r.P1);
    EXPECT_EQ(s.P2, r.P2);
  }
  const SegmentData s = datafiles::storedSegment(odd);
  EXPECT_EQ(s.Delta(1), 0.000002f);  // held as segcurve computes with it
  EXPECT_EQ(s.Delta(2), 0.0f);
  EXPECT_EQ(s.L(3), 0.0f);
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

// Hand-made files: each fault of the reader reports the group being read and names the file. More
// pipes or resistances than the tables hold stop at the first one beyond (code 9), even when its
// data has run out; fewer fields than announced is code 62 in the group that runs out; a count
// or a value beyond its variable is code 6.
TEST(SegmentFile, FaultsOfHandMadeFiles) {
  const std::string head = "\"h\",4\r\n";
  const std::string pipe = "   10.000000     0.100000     0.000100\r\n";
  const std::string resistance = "     2.000000     0.100000\r\n";
  const std::string ends = "        0.000       10.000        0.000        0.000\r\n";
  std::string elevenPipes = head + " 1             11            1 \r\n";
  for (int i = 0; i < 11; ++i) elevenPipes += pipe;
  elevenPipes += resistance + ends;
  std::string tenOfElevenPipes = head + " 1             11            1 \r\n";
  for (int i = 0; i < 10; ++i) tenOfElevenPipes += pipe;
  std::string twentyOne = head + " 21            0             1 \r\n";
  for (int j = 0; j < 21; ++j) twentyOne += resistance;
  twentyOne += ends;
  struct Case {
    const char* what;
    std::string bytes;
    const char* report;
  };
  const std::vector<Case> cases = {
      {"11 pipes", elevenPipes, "Error 9  at pgm-ctr: 213 "},
      {"11 pipes announced, 10 given", tenOfElevenPipes, "Error 9  at pgm-ctr: 213 "},
      {"21 resistances", twentyOne, "Error 9  at pgm-ctr: 214 "},
      {"2 pipes announced, 1 given",
       head + " 1             2             1 \r\n" + pipe + resistance + ends,
       "Error 62  at pgm-ctr: 215 "},
      {"no end conditions", head + " 1             1             1 \r\n" + pipe + resistance,
       "Error 62  at pgm-ctr: 215 "},
      {"a resistance short", head + " 1             0             1 \r\n     2.000000\r\n",
       "Error 62  at pgm-ctr: 214 "},
      {"a pipe short", head + " 0             1             1 \r\n   10.000000\r\n",
       "Error 62  at pgm-ctr: 213 "},
      {"header only", head, "Error 62  at pgm-ctr: 212 "},
      {"empty", "", "Error 62  at pgm-ctr: 211 "},
      {"pipe count 40000", head + " 0             40000         1 \r\n",
       "Error 6  at pgm-ctr: 212 "},
      {"a length of 1E39", head + " 0             1             1 \r\n1E39,1,1\r\n",
       "Error 6  at pgm-ctr: 213 "},
  };
  for (const Case& c : cases) {
    TempDir dir;
    writeBytes("trub4.bas", c.bytes);
    const numbers::Fault f = testsupport::faultOf([] { datafiles::readSegmentFile("trub4.bas"); });
    EXPECT_EQ(numbers::fatalReportLine(f), c.report) << c.what;
    EXPECT_EQ(f.file(), "trub4.bas") << c.what;
  }
}

// The open: a missing file is code 53, a folder of that name code 75, both at the open and naming
// the file as the program named it.
TEST(SegmentFile, FaultsAtTheOpen) {
  TempDir dir;
  const numbers::Fault missing =
      testsupport::faultOf([] { datafiles::readSegmentFile("trub4.bas"); });
  EXPECT_EQ(numbers::fatalReportLine(missing), "Error 53  at pgm-ctr: 210 ");
  EXPECT_EQ(missing.file(), "trub4.bas");
  fs::create_directory("trub5.bas");
  const numbers::Fault folder =
      testsupport::faultOf([] { datafiles::readSegmentFile("trub5.bas"); });
  EXPECT_EQ(numbers::fatalReportLine(folder), "Error 75  at pgm-ctr: 210 ");
  EXPECT_EQ(folder.file(), "trub5.bas");
}

// A writer that cannot create its file fails at the writing site and names the file.
TEST(SegmentFile, UncreatableFileIsCode75AtTheWritingSite) {
  TempDir dir;
  const numbers::Fault f =
      testsupport::faultOf([] { datafiles::writeSegmentFile("missing/trub4.bas", example()); });
  EXPECT_EQ(numbers::fatalReportLine(f), "Error 75  at pgm-ctr: 219 ");
  EXPECT_EQ(f.file(), "missing/trub4.bas");
}

// A last line without its CR LF is still read to its last field; nothing after P2 is read.
TEST(SegmentFile, LastLineWithoutLineEndAndTrailingData) {
  TempDir dir;
  std::string bytes = goldenBytes("chain/trub4.bas");
  ASSERT_TRUE(bytes.ends_with("\r\n"));
  bytes.resize(bytes.size() - 2);
  writeBytes("trub4.bas", bytes);
  EXPECT_EQ(datafiles::readSegmentFile("trub4.bas").P2, 100000.0f);
  writeBytes("trub4.bas", bytes + "\r\ngarbage,\"\r\n");
  EXPECT_EQ(datafiles::readSegmentFile("trub4.bas").P2, 100000.0f);
}

}  // namespace

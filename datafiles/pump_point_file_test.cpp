// The pump point file: its text as typed (with the efficiency and NPSH columns or without), the
// first fault named with its line, the file read once and checked on what was opened, and the
// writer's text read back exactly.
#include "datafiles/pump_point_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>
#include <vector>

#include "testsupport/faults.h"
#include "testsupport/temp_dir.h"

namespace datafiles {
namespace {

// Each text must parse whole and give its points in the order typed, not sorted by flow rate: 20,
// 0, 10 stays so. Blanks around a comma do not count as a second kind of separator, so "40 ,\t25"
// is a line separated by a comma alone. The '#' cuts a line before it is split, which lets a
// comment hold commas, UTF-8 or numbers such as "#10 99" without a fault.
TEST(PumpPoints, GoodTextsGiveThePointsAsTyped) {
  struct Case {
    const char* name;
    std::string_view text;
    // The third and fourth values of a point are the efficiency and the NPSH required. One left
    // out, {} or nullopt means not known, which is not the same as 0.0: "0 70 0" gives an
    // efficiency of zero, while '-' in that place gives none.
    std::vector<PumpPoint> points;
  } cases[] = {
      {"blanks, LF", "10 42.5\n20 40\n", {{10, 42.5}, {20, 40}}},
      {"commas and TABs, CR LF",
       "10, 42.5\r\n20,40\r\n30\t35\r\n40 ,\t25\r\n",
       {{10, 42.5}, {20, 40}, {30, 35}, {40, 25}}},
      {"no line end at the end", "0 45\n10 40", {{0, 45}, {10, 40}}},
      {"comments, blank lines and the order typed",
       "# maker's chart, impeller 250 mm\n\n  \t\n20 30 # duty point\n0 45\n#10 99\n10 40\n",
       {{20, 30}, {0, 45}, {10, 40}}},
      {"UTF-8 with a byte order mark",
       "\xEF\xBB\xBF# \xD0\xBD\xD0\xB0\xD0\xBF\xD0\xBE\xD1\x80, \xD0\xBC\n0 45\n5 44 # "
       "\xE2\x84\x96 2\n",
       {{0, 45}, {5, 44}}},
      {"signs, points and exponents",
       "+1e1 4.25E1\n-0 .5\n2.5e-1 +7.\n",
       {{10, 42.5}, {-0.0, 0.5}, {0.25, 7}}},
      {"the efficiency column",
       "0 70 0\n8 56 72.5\n12 20 61\n",
       {{0, 70, 0.0}, {8, 56, 72.5}, {12, 20, 61.0}}},
      {"efficiency and NPSH required, some not known, commas",
       "0, 70, -, 1.5\r\n8,56,72.5,2.25\r\n12 ,20 , 61 , -\r\n",
       {{0, 70, std::nullopt, 1.5}, {8, 56, 72.5, 2.25}, {12, 20, 61.0, std::nullopt}}},
      {"the NPSH required alone", "0 70 - 1\n8 56 - 2\n", {{0, 70, {}, 1.0}, {8, 56, {}, 2.0}}},
  };
  for (const Case& c : cases) {
    // Puts the case's name into a failure. The ASSERT below leaves the whole test, so the cases
    // after a text that does not parse are not run.
    SCOPED_TRACE(c.name);
    const PumpPointsResult r = parsePumpPoints(c.text);
    // The message is evaluated only on failure, when the result does hold an error; on success
    // this std::get would throw.
    ASSERT_TRUE(std::holds_alternative<std::vector<PumpPoint>>(r))
        << std::get<PumpPointsError>(r).message;
    // Exact comparison is right here: the parser yields the double nearest to the text, as the
    // compiler does for the literal, so "4.25E1" equals 42.5.
    EXPECT_EQ(std::get<std::vector<PumpPoint>>(r), c.points);
  }
}

// The rows also fix the order of the checks within a line: misplaced commas, values that are no
// numbers, the count of values, mixed separators, columns unlike the first point's, ranges, and
// last a repeated flow rate. So "10,5 42,3" after "0 45" is split into four values and reported
// for its mixed separators, not for having 4 columns against 2. Moving a check in parsePumpPoints
// changes which message such a line gets.
TEST(PumpPoints, TheFirstFaultIsNamedWithItsLine) {
  struct Case {
    std::string_view text;
    int line;
    // A quoted word is cut to 20 bytes, or fewer to keep a UTF-8 sequence whole: 19 digits and a
    // two-byte letter make 21 bytes, the cut at 20 would split the letter, so 19 digits are shown.
    // Of "\r\r\n" one CR belongs to the line end and the other shows as '?'.
    const char* message;
  } cases[] = {
      {"0 45\n10 4O\n", 2, "line 2: '4O' is not a number"},
      {"0 45\n\n# pump 2\nabc 40\n", 4, "line 4: 'abc' is not a number"},
      {"inf 45\n", 1, "line 1: 'inf' is not a number"},
      {"0 -nan\n", 1, "line 1: '-nan' is not a number"},
      {"0x10 45\n", 1, "line 1: '0x10' is not a number"},
      {"1e 45\n", 1, "line 1: '1e' is not a number"},
      {"1.2.3 45\n", 1, "line 1: '1.2.3' is not a number"},
      {"+-1 45\n", 1, "line 1: '+-1' is not a number"},
      {"++1 45\n", 1, "line 1: '++1' is not a number"},
      {"+ 45\n", 1, "line 1: '+' is not a number"},
      {"10;45\n", 1, "line 1: '10;45' is not a number"},
      {"10 45\r\r\n", 1, "line 1: '45?' is not a number"},
      {"10\u00A045\n", 1, "line 1: '10\u00A045' is not a number"},  // a no-break space
      {"0 1234567890123456789012x\n", 1, "line 1: '12345678901234567890...' is not a number"},
      {"0 1234567890123456789\xD0\xBC\n", 1, "line 1: '1234567890123456789...' is not a number"},
      {"0 45\n1e400 40\n", 2,
       "line 2: '1e400' is out of range: beyond ±3.4E+38, the largest real of the programs"},
      {"0 45\n1e-400 40\n", 2,
       "line 2: '1e-400' is out of range: nearer to 0 than ±1.2E-38, the smallest real of the "
       "programs"},
      // Values that the doubles hold but the programs' reals do not: they cannot be drawn.
      {"0 1e308\n1 -1e308\n", 1,
       "line 1: '1e308' is out of range: beyond ±3.4E+38, the largest real of the programs"},
      {"0 45\n12 1e155\n", 2,
       "line 2: '1e155' is out of range: beyond ±3.4E+38, the largest real of the programs"},
      {"0 45\n-3.5e38 40\n", 2,
       "line 2: '-3.5e38' is out of range: beyond ±3.4E+38, the largest real of the programs"},
      {"0 45\n1e-320 40\n", 2,
       "line 2: '1e-320' is out of range: nearer to 0 than ±1.2E-38, the smallest real of the "
       "programs"},
      {"0 45\n10 -1e-39\n", 2,
       "line 2: '-1e-39' is out of range: nearer to 0 than ±1.2E-38, the smallest real of the "
       "programs"},
      {"0 45\n0.000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000001 40\n",
       2,
       "line 2: '0.000000000000000000...' is out of range: nearer to 0 than ±1.2E-38, the "
       "smallest real of the programs"},
      {"0 45\n, 10 40\n", 2, "line 2: a comma must stand between two numbers"},
      {"0 45\n10,,40\n", 2, "line 2: a comma must stand between two numbers"},
      {"0 45\n10 , , 40\n", 2, "line 2: a comma must stand between two numbers"},
      {"0 45\n10 40,\n", 2, "line 2: a comma must stand between two numbers"},
      {"0 45\n10 40 , # comment\n", 2, "line 2: a comma must stand between two numbers"},
      {"0 45\n\n10\n", 3, "line 3: a pair needs two numbers"},
      {"0 45\n10 40 35\n", 2,
       "line 2: 3 values, but line 1 has 2: every point gives the same columns (Q, H, then "
       "efficiency, then NPSH required; '-' where one is not known)"},
      {"0 45 0 1\n10 40 60\n", 2,
       "line 2: 3 values, but line 1 has 4: every point gives the same columns (Q, H, then "
       "efficiency, then NPSH required; '-' where one is not known)"},
      // Decimal commas typed as in a European chart must not become two columns more.
      {"0 45\n10,5 42,3\n", 2,
       "line 2: the values are separated by commas and by blanks alike (a decimal comma, as in "
       "'10,5'? write 10.5): separate them all by commas or all by blanks"},
      {"0, 45, 70 2\n", 1,
       "line 1: the values are separated by commas and by blanks alike (a decimal comma, as in "
       "'10,5'? write 10.5): separate them all by commas or all by blanks"},
      {"0 45 70 2 9\n", 1,
       "line 1: a point holds 2 ... 4 values (Q, H, efficiency, NPSH required), the line has 5"},
      {"0 45 -\n10 - 60\n", 2, "line 2: '-' is not a number"},
      {"0 45 101\n", 1, "line 1: the efficiency '101' is not within 0 ... 100 %"},
      {"0 45 -0.5\n", 1, "line 1: the efficiency '-0.5' is not within 0 ... 100 %"},
      {"0 45 60 -1\n", 1, "line 1: the NPSH required '-1' is below 0 m"},
      {"0 45 6O 1\n", 1, "line 1: '6O' is not a number"},
      {"10 45\n20 40\n10.0 41\n", 3, "line 3: the flow rate '10.0' is already on line 1"},
      {"0 45\n20 40\n-0 41\n", 3, "line 3: the flow rate '-0' is already on line 1"},
      {"0 45\n", 0, "only 1 usable point; at least 2 are needed"},
      {"# no points yet\n\n", 0, "no usable point; at least 2 are needed"},
      {"", 0, "no usable point; at least 2 are needed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const PumpPointsResult r = parsePumpPoints(c.text);
    ASSERT_TRUE(std::holds_alternative<PumpPointsError>(r));
    EXPECT_EQ(std::get<PumpPointsError>(r).line, c.line);
    // The whole text is compared, so rewording a message in the parser means changing its rows
    // here.
    EXPECT_EQ(std::get<PumpPointsError>(r).message, c.message);
  }
}

// Beyond the doubles without an exponent: 1 and 400 zeros is large, the side told by the digits.
TEST(PumpPoints, LargeWithoutAnExponentIsBeyondTheLargestReal) {
  // The 401 digits overflow a double, and tinyMagnitude places the first non-zero digit at the
  // power 400, which is not below 0, so the value is too large. The quoted word keeps 20 bytes of
  // it, the 1 and 19 zeros.
  const std::string text = "0 45\n1" + std::string(400, '0') + " 40\n";
  const PumpPointsResult r = parsePumpPoints(text);
  ASSERT_TRUE(std::holds_alternative<PumpPointsError>(r));
  EXPECT_EQ(std::get<PumpPointsError>(r).message,
            "line 2: '10000000000000000000...' is out of range: beyond ±3.4E+38, the largest real "
            "of the programs");
}

// The writer's text reads back as the very same doubles, and the file as written by the writer
// through the reader too; the reader tells the identity of the file it read.
TEST(PumpPointFile, WrittenPointsReadBackExactly) {
  testsupport::TempDir dir;
  // 0.1 and 1.0 / 3 have no exact binary form, and ±3.4e38 and 1.2e-38 lie just inside the float
  // limits the parser accepts. The flow rates must all differ, or the parser would refuse the text
  // as a repetition.
  const std::vector<PumpPoint> points = {{0, 70},           {0.1, 42.5},  {1.0 / 3, -2.5e-7},
                                         {3.4e38, -3.4e38}, {1.2e-38, 8}, {-5, 1e20}};
  // No point here has an efficiency or NPSH, so the heading and the lines keep to two columns.
  EXPECT_EQ(pumpPointText(std::vector<PumpPoint>(points.begin(), points.begin() + 2)),
            "# Q (l/s)  H (m)\n0 70\n0.1 42.5\n");
  // The heading starts with '#', so the parser skips it as a comment and the text needs no
  // trimming first.
  const PumpPointsResult parsed = parsePumpPoints(pumpPointText(points));
  ASSERT_TRUE(std::holds_alternative<std::vector<PumpPoint>>(parsed))
      << std::get<PumpPointsError>(parsed).message;
  // Holds to the last bit because std::to_chars without a precision writes the shortest text that
  // reads back as the same double.
  EXPECT_EQ(std::get<std::vector<PumpPoint>>(parsed), points);

  // The efficiency and NPSH columns, '-' where a point has none.
  const std::vector<PumpPoint> duty = {{0, 70, 0.0, std::nullopt}, {8, 56, std::nullopt, 2.5}};
  EXPECT_EQ(pumpPointText(duty),
            "# Q (l/s)  H (m)  efficiency (%)  NPSH required (m)\n0 70 0 -\n8 56 - 2.5\n");
  EXPECT_EQ(std::get<std::vector<PumpPoint>>(parsePumpPoints(pumpPointText(duty))), duty);
  // With no NPSH at any point the fourth column is left out altogether rather than filled with
  // '-'.
  const std::vector<PumpPoint> eta = {{0, 70, 0.0}, {8, 56, 100.0 / 3}};
  EXPECT_EQ(pumpPointText(eta),
            "# Q (l/s)  H (m)  efficiency (%)\n0 70 0\n8 56 33.333333333333336\n");
  EXPECT_EQ(std::get<std::vector<PumpPoint>>(parsePumpPoints(pumpPointText(eta))), eta);

  writePumpPointFile("pump.txt", points);
  const auto read = readPumpPointFile("pump.txt");
  ASSERT_TRUE(std::holds_alternative<PumpPointFile>(read)) << std::get<std::string>(read);
  EXPECT_EQ(std::get<PumpPointFile>(read).points, points);
  struct stat st {};
  ASSERT_EQ(::stat("pump.txt", &st), 0);
  // The reader takes the device and inode from the descriptor it read; they equal those found by
  // name here because the file has not been replaced since.
  EXPECT_EQ(std::get<PumpPointFile>(read).identity, (console::FileIdentity{st.st_dev, st.st_ino}));

  // The folder "no" does not exist, so the write fails. The location comes from the site set in
  // writePumpPointFile, and the file name must be in the fault by the time it leaves naming.
  const numbers::Fault f = testsupport::faultOf([&] { writePumpPointFile("no/pump.txt", points); });
  EXPECT_EQ(f.code(), numbers::kFileAccess);
  EXPECT_EQ(f.location(), 269);
  EXPECT_EQ(f.file(), "no/pump.txt");
}

// Names that are no pump point files are refused at the open, without waiting: a FIFO that nobody
// writes, a folder, a device, a file larger than 1 MiB (a sparse one of 2 MiB), a missing file.
TEST(PumpPointFile, NonRegularAndLargeFilesAreRefusedAtOnce) {
  testsupport::TempDir dir;
  // Nobody writes to this FIFO, so an open for reading without O_NONBLOCK would wait: losing that
  // flag shows as a test that hangs, not as a failed check.
  ASSERT_EQ(::mkfifo("fifo.txt", 0600), 0);
  // A folder can be opened for reading, so its refusal comes from the check of the file type after
  // fstat, not from the open.
  std::filesystem::create_directory("folder.txt");
  // Both the open and fstat follow the link, so the type seen is that of the device, whose zeros
  // would never end.
  std::filesystem::create_symlink("/dev/zero", "zero.txt");
  testsupport::writeBytes("big.txt", "0 1\n");
  // Extends the 4 bytes to 2 << 20 = 2097152, twice the limit. The added zeros are not reached:
  // the size from fstat refuses the file before the first read.
  ASSERT_EQ(::truncate("big.txt", 2 << 20), 0);
  // The missing file's ending is the system's own strerror text, while the other endings are
  // written out in readPumpPointFile.
  const std::pair<const char*, const char*> cases[] = {
      {"fifo.txt", "fifo.txt: not a regular file"},
      {"folder.txt", "folder.txt: not a regular file"},
      {"zero.txt", "zero.txt: not a regular file"},
      {"big.txt", "big.txt: larger than 1 MiB, not a pump point file"},
      {"none.txt", "none.txt: cannot be opened: No such file or directory"},
  };
  for (const auto& [name, message] : cases) {
    const auto r = readPumpPointFile(name);
    ASSERT_TRUE(std::holds_alternative<std::string>(r)) << name;
    EXPECT_EQ(std::get<std::string>(r), message);
  }
}

}  // namespace
}  // namespace datafiles

// Record files: the exact bytes of the three record line forms, the atomic replace of the target,
// and the field reader's rules for numbers, texts, line ends and the end of the file.
#include "records/record_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "testsupport/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using console::FieldReader;
using console::RecordWriter;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

// The fault code that f raises, or 0 when it returns normally.
int faultCode(const std::function<void()>& f) {
  try {
    f();
  } catch (const console::Fault& fault) {
    return fault.code();
  }
  return 0;
}

// Everything in the folder, so that a leftover temporary file shows.
std::vector<std::string> folderEntries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The bytes that one writer call produces, as a whole file.
std::string written(const std::function<void(RecordWriter&)>& lines) {
  TempDir dir;
  {
    RecordWriter w("out.bas");
    lines(w);
    w.close();
  }
  return readBytes("out.bas");
}

// Zoned record lines: each number in its print form, the next one at the next multiple of 14.
TEST(RecordWriter, ZonedLines) {
  struct Case {
    std::vector<long double> numbers;
    std::string line;
  };
  const std::vector<Case> cases = {
      {{1, 2, 1}, " 1 " + std::string(11, ' ') + " 2 " + std::string(11, ' ') + " 1 "},
      {{20, 10, 1}, " 20 " + std::string(10, ' ') + " 10 " + std::string(10, ' ') + " 1 "},
      {{7}, " 7 "},
      {{0, 0}, " 0 " + std::string(11, ' ') + " 0 "},
      {{-3, 5}, "-3 " + std::string(11, ' ') + " 5 "},
      // A print form longer than a zone pushes the next number to the following zone start.
      {{0.1f, 2}, " .1000000014901161 " + std::string(9, ' ') + " 2 "},
  };
  for (const Case& c : cases) {
    const std::string bytes = written([&](RecordWriter& w) {
      switch (c.numbers.size()) {
        case 1:
          w.zoned({c.numbers[0]});
          break;
        case 2:
          w.zoned({c.numbers[0], c.numbers[1]});
          break;
        default:
          w.zoned({c.numbers[0], c.numbers[1], c.numbers[2]});
          break;
      }
    });
    EXPECT_EQ(bytes, c.line + "\r\n") << c.line;
  }
}

// A number whose print form ends exactly on a zone boundary is followed by a whole zone of blanks.
TEST(RecordWriter, ZonedNumberEndingOnAZoneBoundaryGetsFourteenBlanks) {
  // ' 1234567890123 ' is 15 characters; ' 123456789012 ' is 14.
  EXPECT_EQ(written([](RecordWriter& w) {
              w.zoned({123456789012.0L, 1});
            }),
            " 123456789012 " + std::string(14, ' ') + " 1 \r\n");
}

// Delimited record lines: the text quoted as given, the number without its blanks.
TEST(RecordWriter, DelimitedLines) {
  EXPECT_EQ(written([](RecordWriter& w) { w.delimited("ab", 4); }), "\"ab\",4\r\n");
  EXPECT_EQ(written([](RecordWriter& w) { w.delimited("ab", -3); }), "\"ab\",-3\r\n");
  EXPECT_EQ(written([](RecordWriter& w) { w.delimited("ab"); }), "\"ab\"\r\n");
  EXPECT_EQ(written([](RecordWriter& w) { w.delimited("x", 0.5); }), "\"x\",.5\r\n");
  // CP866 bytes (here the Cyrillic letters of "Да") pass through untouched.
  EXPECT_EQ(written([](RecordWriter& w) { w.delimited("\x84\xa0 N =", 12); }),
            "\"\x84\xa0 N =\",12\r\n");
}

// Formatted record lines: the fields one after another, nothing between them.
TEST(RecordWriter, FormattedLines) {
  EXPECT_EQ(written([](RecordWriter& w) {
              w.formatted("######.######", {250, 0.1f, 0.0002f});
            }),
            "   250.000000     0.100000     0.000200\r\n");
  EXPECT_EQ(written([](RecordWriter& w) {
              w.formatted("#####.##", {0, -12.5});
            }),
            "    0.00  -12.50\r\n");
}

// Several records of one file follow each other, each ended by CR LF, in the order written.
TEST(RecordWriter, RecordsFollowInOrder) {
  EXPECT_EQ(written([](RecordWriter& w) {
              w.delimited("t", 1);
              w.zoned({20});
              w.formatted("###.#", {1, 2});
            }),
            "\"t\",1\r\n 20 \r\n  1.0  2.0\r\n");
}

// A value that fills every integer place is written with one blank in front, so that it reads
// back as a field of its own rather than joining the field before it.
TEST(RecordWriter, FieldFillingItsIntegerPlacesStaysSeparable) {
  TempDir dir;
  {
    RecordWriter w("out.bas");
    w.formatted("######.######", {1, 123456.5, -12345.25, 2});
    w.close();
  }
  EXPECT_EQ(readBytes("out.bas"), "     1.000000 123456.500000 -12345.250000     2.000000\r\n");
  FieldReader r("out.bas");
  EXPECT_EQ(r.number(), 1);
  EXPECT_EQ(r.number(), 123456.5L);
  EXPECT_EQ(r.number(), -12345.25L);
  EXPECT_EQ(r.number(), 2);
}

// Until close() the previous file stays in place, and a writer dropped without close() leaves the
// old file untouched and no temporary file behind.
TEST(RecordWriter, TargetReplacedOnlyAtClose) {
  TempDir dir;
  writeBytes("trub4.bas", "old\r\n");
  {
    RecordWriter w("trub4.bas");
    w.delimited("new", 1);
    EXPECT_EQ(readBytes("trub4.bas"), "old\r\n");
  }
  EXPECT_EQ(readBytes("trub4.bas"), "old\r\n");
  EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"trub4.bas"});
  {
    RecordWriter w("trub4.bas");
    w.delimited("new", 1);
    w.close();
  }
  EXPECT_EQ(readBytes("trub4.bas"), "\"new\",1\r\n");
  EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"trub4.bas"});
}

// The pending file lives in the target's own folder, so that the final rename never crosses file
// systems; the folder holds the target alone afterwards.
TEST(RecordWriter, PendingFileBesideTheTarget) {
  TempDir dir;
  fs::create_directory("sub");
  RecordWriter w("sub/out.bas");
  w.zoned({1});
  EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"sub"});
  EXPECT_EQ(folderEntries("sub").size(), 1u);
  w.close();
  EXPECT_EQ(folderEntries("sub"), std::vector<std::string>{"out.bas"});
  EXPECT_EQ(readBytes("sub/out.bas"), " 1 \r\n");
}

// A file of many records (more than the writer holds in memory at once) arrives whole and in order.
TEST(RecordWriter, LargeFileArrivesWhole) {
  TempDir dir;
  std::string expected;
  {
    RecordWriter w("big.bas");
    for (int i = 0; i < 20000; ++i) {
      w.zoned({static_cast<long double>(i)});
      expected += " " + std::to_string(i) + " \r\n";
    }
    w.close();
  }
  EXPECT_EQ(readBytes("big.bas"), expected);
}

// A symbolic link at the target is replaced by the new file; the file it pointed to is kept.
TEST(RecordWriter, SymbolicLinkTargetReplacedNotFollowed) {
  TempDir dir;
  writeBytes("kept.bas", "kept\r\n");
  fs::create_symlink("kept.bas", "HPOT1.BAS");
  {
    RecordWriter w("HPOT1.BAS");
    w.zoned({1});
    w.close();
  }
  EXPECT_FALSE(fs::is_symlink("HPOT1.BAS"));
  EXPECT_EQ(readBytes("HPOT1.BAS"), " 1 \r\n");
  EXPECT_EQ(readBytes("kept.bas"), "kept\r\n");
}

// The new file gets the permissions of any newly created file (0666 less the mask), not the
// owner-only permissions of a temporary file.
TEST(RecordWriter, NewFileHasUsualPermissions) {
  TempDir dir;
  const mode_t old = ::umask(022);
  {
    RecordWriter w("out.bas");
    w.zoned({1});
    w.close();
  }
  ::umask(027);
  {
    RecordWriter w("sub.bas");
    w.zoned({1});
    w.close();
  }
  ::umask(old);
  struct stat st {};
  ASSERT_EQ(::stat("out.bas", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  ASSERT_EQ(::stat("sub.bas", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A file that cannot be created is code 75 at the open: missing folder, a path through a plain
// file, a folder that is itself in the way, a folder that does not allow new files, an existing
// file that may not be written; the read-only file stays as it was.
TEST(RecordWriter, UncreatableFileIsCode75AtOpen) {
  TempDir dir;
  writeBytes("plain", "x");
  fs::create_directory("folder");
  std::vector<std::string> names = {"missing/trub1.bas", "plain/trub1.bas", "folder"};
  fs::create_directory("locked");
  fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec);
  // Whoever is not bound by folder permissions (the superuser) can still create files there.
  const bool modeBinds = ::access("locked", W_OK) != 0;
  if (modeBinds) names.push_back("locked/trub1.bas");
  writeBytes("readonly.bas", "old\r\n");
  fs::permissions("readonly.bas", fs::perms::owner_read);
  if (::access("readonly.bas", W_OK) != 0) names.push_back("readonly.bas");
  if (fs::is_directory("/sys")) names.push_back("/sys/trub1.bas");  // sysfs takes no new files
  for (const std::string& name : names) {
    EXPECT_EQ(faultCode([&] { RecordWriter w(name); }), console::kFileAccess) << name;
  }
  fs::permissions("locked", fs::perms::owner_all);
  EXPECT_TRUE(fs::is_empty("locked"));
  EXPECT_TRUE(fs::is_empty("folder"));
  EXPECT_EQ(readBytes("readonly.bas"), "old\r\n");
}

// A write that the file system refuses (here: beyond the file size limit) is code 61 at that
// point, with the temporary file removed and no target made.
TEST(RecordWriter, FailedWriteIsCode61AndLeavesNothing) {
  TempDir dir;
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto previous = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const int code = faultCode([] {
    RecordWriter w("out.bas");
    for (int i = 0; i < 50; ++i) w.formatted("######.######", {1, 2, 3});
    w.close();
  });
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, previous);
  EXPECT_EQ(code, console::kDiskFull);
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// A fault carries the line of the caller's statement as its location.
TEST(RecordFaults, LocationIsTheCallersLine) {
  FieldReader r = FieldReader::fromBytes("");
  int line = 0;
  try {
    line = __LINE__ + 1;
    r.number();
    ADD_FAILURE() << "no fault";
  } catch (const console::Fault& f) {
    EXPECT_EQ(f.code(), console::kInputPastEnd);
    EXPECT_EQ(f.location(), line);
  }
}

// Numeric fields: the field's extent, its value and what follows it, case by case.
TEST(FieldReader, NumericFields) {
  struct Case {
    std::string bytes;
    std::vector<long double> values;
  };
  const std::vector<Case> cases = {
      {" 1             2             1 \r\n", {1, 2, 1}},
      {"     0.500000     0.080000\r\n", {0.5L, 0.08L}},
      {"1,2,3", {1, 2, 3}},
      {"1,,3", {1, 0, 3}},                 // empty field between commas
      {"1\r\n\r\n3\r\n", {1, 0, 3}},       // empty line
      {"1\r\n\n\n2", {1, 2}},              // CR LF with the LFs that follow is one line end
      {"1\n\n2", {1, 0, 2}},               // a lone LF is one line end
      {"1\r\r2", {1, 0, 2}},               // so is a lone CR
      {"1 \t ,2", {1, 2}},                 // blanks and TABs before the comma
      {"1 ,,2", {1, 0, 2}},                // only one comma consumed
      {"   %-123.4 ,7", {0, 7}},           // an overflowed formatted field reads as 0
      {"12abc,5", {12, 5}},                // numeric beginning
      {"1,5", {1, 5}},                     // comma ends the field
      {"abc\r\n4", {0, 4}},                // nothing numeric
      {"-2.5E+01 +3 .5", {-25, 3, 0.5L}},  // sign, exponent, bare fraction
      {"1d2\t,4", {100, 4}},               // D exponent; TAB inside the field, then comma
      {"\"ab\",4\r\n", {0, 4}},            // a quoted text as a number: its field is '"ab"'
      {"5", {5}},                          // file ending right after the field
      {"1\r\n2\r\n\x1a"
       "3\r\n",
       {1, 2}},  // Ctrl-Z ends the file
  };
  for (const Case& c : cases) {
    FieldReader r = FieldReader::fromBytes(c.bytes);
    for (const long double v : c.values) {
      EXPECT_EQ(static_cast<float>(r.number()), static_cast<float>(v)) << c.bytes;
    }
    EXPECT_EQ(faultCode([&] { r.number(); }), console::kInputPastEnd) << c.bytes;
  }
}

// String fields: quoted with commas and blanks inside, unquoted up to comma or line end.
TEST(FieldReader, TextFields) {
  struct Case {
    std::string bytes;
    std::vector<std::string> texts;
  };
  const std::vector<Case> cases = {
      {"\"a, b\",\"c\"\r\n", {"a, b", "c"}},
      {"  \"x\"  \t,\"y\"\r\n", {"x", "y"}},
      {"  ab c ,de\r\n", {"ab c ", "de"}},  // leading blanks skipped, inner and trailing kept
      {"\r\n\"z\"\r\n", {"", "z"}},         // an empty line gives an empty text
      {"a,,b\r\n", {"a", "", "b"}},
      {"\"q\"x\r\n", {"q", "x"}},  // after the closing quote: the next field at once
      {"\"\",\"\"\r\n", {"", ""}},
      {"\"\x84\xa0\"\r\n", {"\x84\xa0"}},  // CP866 bytes come back as they are
  };
  for (const Case& c : cases) {
    FieldReader r = FieldReader::fromBytes(c.bytes);
    for (const std::string& t : c.texts) EXPECT_EQ(r.text(), t) << c.bytes;
    EXPECT_EQ(faultCode([&] { r.text(); }), console::kInputPastEnd) << c.bytes;
  }
}

// A delimited line reads back as its text and its number and leaves the reader on the next line.
TEST(FieldReader, DelimitedLineReadBack) {
  FieldReader r = FieldReader::fromBytes("\"ab\",4\r\n\"next\"\r\n");
  EXPECT_EQ(r.text(), "ab");
  EXPECT_EQ(r.number(), 4);
  EXPECT_EQ(r.text(), "next");
}

// The end of the file before a field, inside a quoted text or inside an unquoted one is code 62.
TEST(FieldReader, EndOfFileIsCode62) {
  const std::vector<std::string> texts = {"",    "   ",           "\"abc",
                                          "abc", "\x1a\"x\"\r\n", "\"ab\x1a\"\r\n"};
  for (const std::string& bytes : texts) {
    FieldReader r = FieldReader::fromBytes(bytes);
    EXPECT_EQ(faultCode([&] { r.text(); }), console::kInputPastEnd) << bytes;
  }
  FieldReader shortFile = FieldReader::fromBytes(" 1             2 \r\n");
  EXPECT_EQ(shortFile.number(), 1);
  EXPECT_EQ(shortFile.number(), 2);
  EXPECT_EQ(faultCode([&] { shortFile.number(); }), console::kInputPastEnd);
}

// Opening a missing file for reading is code 53; an existing file is read from its start.
TEST(FieldReader, OpeningFiles) {
  TempDir dir;
  EXPECT_EQ(faultCode([] { FieldReader r("trub9.bas"); }), console::kFileNotFound);
  writeBytes("trub9.bas", "\"h\",9\r\n");
  FieldReader r("trub9.bas");
  EXPECT_EQ(r.text(), "h");
  EXPECT_EQ(r.integer(), 9);
}

// Values stored as reals or 16-bit integers: rounding of integers to even, range faults.
TEST(FieldReader, StoringValues) {
  FieldReader r = FieldReader::fromBytes("2.5,3.5,-2.5,40000,1E39,0.1");
  EXPECT_EQ(r.integer(), 2);
  EXPECT_EQ(r.integer(), 4);
  EXPECT_EQ(r.integer(), -2);
  EXPECT_EQ(faultCode([&] { r.integer(); }), console::kOverflow);
  EXPECT_EQ(faultCode([&] { r.real(); }), console::kOverflow);
  EXPECT_EQ(r.real(), 0.1f);
}

// A real written in the numeric print form (16 digits) reads back as the same single value.
TEST(FieldReader, PrintFormRoundTripKeepsSingleValues) {
  const std::vector<float> values = {0.1f,  0.05f,    1e-5f,   123456.7f, -3.3e10f,
                                     9.81f, 1.0f / 3, FLT_MAX, -FLT_MIN,  0};
  TempDir dir;
  {
    RecordWriter w("v.bas");
    for (const float v : values) {
      w.zoned({v, v});
      w.delimited("v", v);
    }
    w.close();
  }
  FieldReader r("v.bas");
  for (const float v : values) {
    EXPECT_EQ(r.real(), v);
    EXPECT_EQ(r.real(), v);
    EXPECT_EQ(r.text(), "v");
    EXPECT_EQ(r.real(), v);
  }
}

// Any bytes at all: every read either takes at least one byte or ends with code 62, so reading
// always comes to an end, and nothing but code 62 is raised.
TEST(FieldReader, ArbitraryBytesAlwaysEnd) {
  std::mt19937 random(12345);
  const std::string alphabet =
      " ,\"\r\n\t\x1a"
      "0123456789.-+eE%&Hx";
  for (int round = 0; round < 2000; ++round) {
    std::string bytes(random() % 40, ' ');
    for (char& c : bytes) {
      c = random() % 4 == 0 ? static_cast<char>(random() % 256)
                            : alphabet[random() % alphabet.size()];
    }
    FieldReader r = FieldReader::fromBytes(bytes);
    std::size_t reads = 0;
    const int code = faultCode([&] {
      for (;; ++reads) {
        if (random() % 2 == 0) {
          r.number();
        } else {
          r.text();
        }
        ASSERT_LE(reads, bytes.size());
      }
    });
    EXPECT_EQ(code, console::kInputPastEnd);
  }
}

}  // namespace

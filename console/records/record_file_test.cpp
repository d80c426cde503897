// Record files: the exact bytes of the three record line forms, the atomic replace of the target,
// the field reader's rules for numbers, texts, line ends and the end of the file, and the streaming
// reader's refusals: names that are not data files, fields beyond any of ours, failed reads, and
// files read in chunks exactly as the same bytes in memory.
#include "records/record_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "testsupport/faults.h"
#include "testsupport/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using console::FieldReader;
using console::RecordWriter;
using testsupport::faultCode;
using testsupport::faultOf;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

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

// The file being written lives in the target's own folder, so that the final rename never crosses
// file systems: unnamed, it shows in no folder until it is complete; named (where the file system
// has no unnamed files), it is the one hidden file ".<name>.XXXXXX" beside the target. Afterwards
// the folder holds the target alone.
TEST(RecordWriter, PendingFileUnnamedOrHiddenBesideTheTarget) {
  for (const RecordWriter::Pending pending :
       {RecordWriter::Pending::kUnnamed, RecordWriter::Pending::kNamed}) {
    const bool named = pending == RecordWriter::Pending::kNamed;
    TempDir dir;
    fs::create_directory("sub");
    writeBytes("sub/out.bas", "old\r\n");
    RecordWriter w("sub/out.bas", pending);
    for (int i = 0; i < 10000; ++i) w.zoned({1});  // more than the writer holds in memory
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"sub"});
    const std::vector<std::string> during = folderEntries("sub");
    ASSERT_EQ(during.size(), named ? 2u : 1u) << named;
    if (named) {
      EXPECT_EQ(during[0].substr(0, 9), ".out.bas.") << during[0];
      EXPECT_EQ(during[0].size(), 15u) << during[0];
    }
    EXPECT_EQ(readBytes("sub/out.bas"), "old\r\n");
    w.close();
    EXPECT_EQ(folderEntries("sub"), std::vector<std::string>{"out.bas"}) << named;
    EXPECT_EQ(readBytes("sub/out.bas").substr(0, 10), " 1 \r\n 1 \r\n") << named;
  }
}

// A program killed outright while it writes (SIGKILL, which nothing can catch) leaves the previous
// file as it was and nothing else: the unnamed file vanishes with the process.
TEST(RecordWriter, KilledWriterLeavesNothingBehind) {
  TempDir dir;
  writeBytes("HPOT4.BAS", "old\r\n");
  const pid_t child = ::fork();
  if (child == 0) {
    RecordWriter w("HPOT4.BAS");
    for (int i = 0; i < 100000; ++i) w.zoned({1, 2, 3});  // several megabytes on the disk
    ::raise(SIGKILL);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  EXPECT_EQ(readBytes("HPOT4.BAS"), "old\r\n");
  EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"HPOT4.BAS"});
}

// A hidden file of the target that has stood unchanged for a minute is the leftover of a writer
// killed between naming its file and the rename: the next writer of that target removes it. A
// fresh one (a writer at work), the hidden files of other targets and names of another form stay.
TEST(RecordWriter, LeftoverOfAKilledWriterRemovedByTheNextWriter) {
  TempDir dir;
  const std::vector<std::string> names = {".HPOT4.BAS.a1B2c3", ".HPOT4.BAS.Zz9yX8",
                                          ".HPOT4.BAS.fresh1", ".HPOT5.BAS.a1B2c3",
                                          ".HPOT4.BAS.abc",    ".HPOT4.BAS.a1-2c3"};
  for (const std::string& name : names) writeBytes(name, "complete\r\n");
  const timespec twoMinutesAgo{::time(nullptr) - 120, 0};
  const timespec times[2] = {twoMinutesAgo, twoMinutesAgo};
  for (const std::string& name : names)
    if (name != ".HPOT4.BAS.fresh1") {
      ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, 0), 0);
    }
  {
    RecordWriter w("HPOT4.BAS");
    w.zoned({1});
    w.close();
  }
  EXPECT_EQ(folderEntries(dir.path()),
            (std::vector<std::string>{".HPOT4.BAS.a1-2c3", ".HPOT4.BAS.abc", ".HPOT4.BAS.fresh1",
                                      ".HPOT5.BAS.a1B2c3", "HPOT4.BAS"}));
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

// A symbolic link at the name stays a link: the final target of the links is replaced in its own
// folder, or created there when nothing stands at it yet. Each case: the links made in a folder
// "work" beside a folder "data", the output file written as work/HPOT1.BAS, and then the link and
// the file that holds the new lines. The first link is made last, after the targets.
TEST(RecordWriter, SymbolicLinkStaysALinkAndItsTargetIsReplaced) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link name, what it points to
    const char* existing;  // a file holding "kept" before the write, or ""
    const char* newFile;   // the file that must hold the new lines
  };
  const Case cases[] = {
      {"to a file in another folder",
       {{"work/HPOT1.BAS", "../data/kept.bas"}},
       "data/kept.bas",
       "data/kept.bas"},
      {"absolute", {{"work/HPOT1.BAS", "@/data/kept.bas"}}, "data/kept.bas", "data/kept.bas"},
      {"a chain of three links, each relative to its own folder",
       {{"data/c.bas", "kept.bas"}, {"work/b.bas", "../data/c.bas"}, {"work/HPOT1.BAS", "b.bas"}},
       "data/kept.bas",
       "data/kept.bas"},
      {"to a name that does not exist yet",
       {{"work/HPOT1.BAS", "../data/absent.bas"}},
       "",
       "data/absent.bas"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    fs::create_directory("work");
    fs::create_directory("data");
    if (*c.existing != '\0') writeBytes(c.existing, "kept\r\n");
    for (const auto& [link, to] : c.links) {
      const std::string target = to[0] == '@' ? dir.path().string() + to.substr(1) : to;
      fs::create_symlink(target, link);
    }
    const std::vector<std::string> workBefore = folderEntries("work");
    const std::string firstLink = fs::read_symlink("work/HPOT1.BAS").string();
    {
      RecordWriter w("work/HPOT1.BAS");
      w.zoned({1});
      w.close();
    }
    EXPECT_TRUE(fs::is_symlink("work/HPOT1.BAS")) << c.name;
    EXPECT_EQ(fs::read_symlink("work/HPOT1.BAS").string(), firstLink) << c.name;
    EXPECT_FALSE(fs::is_symlink(c.newFile)) << c.name;
    EXPECT_EQ(readBytes(c.newFile), " 1 \r\n") << c.name;
    EXPECT_EQ(folderEntries("work"), workBefore) << c.name;
  }
}

// Where the links lead nowhere a file can be written, the open is code 75 and nothing changes: a
// link into a folder that does not exist, a loop of links, a link to a device or to a FIFO, and a
// FIFO at the name itself.
TEST(RecordWriter, LinkToNowhereWritableIsCode75) {
  TempDir dir;
  fs::create_symlink("missing/absent.bas", "dangling.bas");
  fs::create_symlink("loop2.bas", "loop1.bas");
  fs::create_symlink("loop1.bas", "loop2.bas");
  fs::create_symlink("/dev/null", "device.bas");
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  fs::create_symlink("fifo", "tofifo.bas");
  const std::vector<std::string> before = folderEntries(dir.path());
  for (const char* name : {"dangling.bas", "loop1.bas", "device.bas", "tofifo.bas", "fifo"}) {
    const numbers::Fault f = faultOf([&] { RecordWriter w(name); });
    EXPECT_EQ(f.code(), numbers::kFileAccess) << name;
    EXPECT_EQ(f.file(), name);
  }
  EXPECT_EQ(faultOf([] { RecordWriter w("loop1.bas"); }).detail(), "a loop of symbolic links");
  EXPECT_EQ(folderEntries(dir.path()), before);
  EXPECT_EQ(fs::read_symlink("dangling.bas"), "missing/absent.bas");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// A new file gets the permissions of any newly created file (0666 less the mask), not the
// owner-only permissions of a temporary file; a replaced file keeps its own permission bits, the
// set-id and sticky bits dropped; either way the file reached through a link keeps its bits.
TEST(RecordWriter, PermissionsOfNewAndReplacedFiles) {
  struct Case {
    mode_t mask;
    int previous;  // the permission bits of the file replaced, -1 for none
    mode_t expected;
  };
  const Case cases[] = {{022, -1, 0644},   {027, -1, 0640},    {022, 0600, 0600}, {022, 0664, 0664},
                        {077, 0640, 0640}, {022, 04755, 0755}, {022, 01606, 0606}};
  for (const RecordWriter::Pending pending :
       {RecordWriter::Pending::kUnnamed, RecordWriter::Pending::kNamed}) {
    for (const Case& c : cases) {
      for (const bool linked : {false, true}) {
        TempDir dir;
        if (c.previous >= 0) {
          writeBytes("data.bas", "old\r\n");
          ASSERT_EQ(::chmod("data.bas", static_cast<mode_t>(c.previous)), 0);
        }
        if (linked) fs::create_symlink("data.bas", "out.bas");
        const mode_t old = ::umask(c.mask);
        {
          RecordWriter w(linked ? "out.bas" : "data.bas", pending);
          w.zoned({1});
          w.close();
        }
        ::umask(old);
        struct stat st {};
        ASSERT_EQ(::stat("data.bas", &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.expected)
            << "mask " << std::oct << c.mask << ", previous " << c.previous << std::dec
            << (linked ? ", through a link" : "")
            << (pending == RecordWriter::Pending::kNamed ? ", named" : ", unnamed");
        EXPECT_EQ(readBytes("data.bas"), " 1 \r\n");
      }
    }
  }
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
    EXPECT_EQ(faultCode([&] { RecordWriter w(name); }), numbers::kFileAccess) << name;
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
  EXPECT_EQ(code, numbers::kDiskFull);
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

constexpr numbers::Site kTestRead{901, "reading a test file"};

// Every fault of the record files is raised at the caller's mark and names the file.
TEST(RecordFaults, RaisedAtTheCallersMarkNamingTheFile) {
  TempDir dir;
  const numbers::At at(kTestRead);
  const numbers::Fault missing = faultOf([] { FieldReader r("trub9.bas"); });
  EXPECT_EQ(numbers::fatalReportLine(missing), "Error 53  at pgm-ctr: 901 ");
  EXPECT_EQ(missing.file(), "trub9.bas");
  const numbers::Fault ended = faultOf([] { FieldReader::fromBytes("", "HPOT1.BAS").number(); });
  EXPECT_EQ(numbers::fatalReportLine(ended), "Error 62  at pgm-ctr: 901 ");
  EXPECT_EQ(ended.file(), "HPOT1.BAS");
  const numbers::Fault overflow =
      faultOf([] { FieldReader::fromBytes("40000", "SOED1.BAS").integer(); });
  EXPECT_EQ(numbers::fatalReportLine(overflow), "Error 6  at pgm-ctr: 901 ");
  EXPECT_EQ(overflow.file(), "SOED1.BAS");
  const numbers::Fault uncreatable = faultOf([] { RecordWriter w("missing/HPTSUM.BAS"); });
  EXPECT_EQ(numbers::fatalReportLine(uncreatable), "Error 75  at pgm-ctr: 901 ");
  EXPECT_EQ(uncreatable.file(), "missing/HPTSUM.BAS");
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
    EXPECT_EQ(faultCode([&] { r.number(); }), numbers::kInputPastEnd) << c.bytes;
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
    EXPECT_EQ(faultCode([&] { r.text(); }), numbers::kInputPastEnd) << c.bytes;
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
    EXPECT_EQ(faultCode([&] { r.text(); }), numbers::kInputPastEnd) << bytes;
  }
  FieldReader shortFile = FieldReader::fromBytes(" 1             2 \r\n");
  EXPECT_EQ(shortFile.number(), 1);
  EXPECT_EQ(shortFile.number(), 2);
  EXPECT_EQ(faultCode([&] { shortFile.number(); }), numbers::kInputPastEnd);
}

// Opening a missing file for reading is code 53; an existing file is read from its start.
TEST(FieldReader, OpeningFiles) {
  TempDir dir;
  EXPECT_EQ(faultCode([] { FieldReader r("trub9.bas"); }), numbers::kFileNotFound);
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
  EXPECT_EQ(faultCode([&] { r.integer(); }), numbers::kOverflow);
  EXPECT_EQ(faultCode([&] { r.real(); }), numbers::kOverflow);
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
    EXPECT_EQ(code, numbers::kInputPastEnd);
  }
}

// ---- the streaming reader ----

// A writer of a FIFO that comes only when the reader has not got through its open of the FIFO
// after 30 s: a reader that waited for a writer then gets one, and the test fails instead of
// hanging. A reader that does not wait is never kept waiting by it.
class LateFifoWriter {
 public:
  explicit LateFifoWriter(std::string fifo)
      : thread_([this, fifo = std::move(fifo)] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (done_.wait_for(lock, std::chrono::seconds(30), [this] { return finished_; })) return;
          came_ = true;
          const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
          if (fd >= 0) ::close(fd);
        }) {}
  ~LateFifoWriter() { finish(); }
  LateFifoWriter(const LateFifoWriter&) = delete;
  LateFifoWriter& operator=(const LateFifoWriter&) = delete;

  // Ends the watch; true when the writer had to come.
  bool finish() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      finished_ = true;
    }
    done_.notify_all();
    if (thread_.joinable()) thread_.join();
    return came_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  bool came_ = false;
  std::thread thread_;
};

// Names that are not data files fail at the open with code 75 and say what they are: a FIFO
// without a writer (at once, without waiting for one), a folder, a device and a symbolic link to
// a device.
TEST(FieldReader, NonRegularFilesAreRefusedAtTheOpen) {
  TempDir dir;
  ASSERT_EQ(::mkfifo("SOED1.BAS", 0644), 0);
  {
    LateFifoWriter watch("SOED1.BAS");
    const numbers::Fault f = faultOf([] { FieldReader r("SOED1.BAS"); });
    EXPECT_FALSE(watch.finish()) << "the open waited for a writer of the FIFO";
    EXPECT_EQ(f.code(), numbers::kFileAccess);
    EXPECT_EQ(f.detail(), "a FIFO, not a data file");
    EXPECT_EQ(f.file(), "SOED1.BAS");
  }
  fs::create_directory("HPOT1.BAS");
  fs::create_symlink("/dev/zero", "trub1.bas");
  struct Case {
    const char* name;
    const char* detail;
  };
  for (const Case& c : {Case{"HPOT1.BAS", "a folder, not a data file"},
                        Case{"/dev/zero", "a device, not a data file"},
                        Case{"trub1.bas", "a device, not a data file"}}) {
    const numbers::Fault f = faultOf([&] { FieldReader r(c.name); });
    EXPECT_EQ(f.code(), numbers::kFileAccess) << c.name;
    EXPECT_EQ(f.detail(), c.detail) << c.name;
    EXPECT_EQ(f.file(), c.name);
  }
}

// A file that may not be read is code 75 at the open. Root is not bound by permissions, so there
// the open is tried in a child process as the user nobody.
TEST(FieldReader, UnreadableFileIsCode75) {
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_exec);
  writeBytes("trub1.bas", "1\r\n");
  fs::permissions("trub1.bas", fs::perms::none);
  const std::string file = (dir.path() / "trub1.bas").string();
  const auto openCode = [&file] { return faultCode([&] { FieldReader r(file); }); };
  if (::geteuid() != 0) {
    EXPECT_EQ(openCode(), numbers::kFileAccess);
    return;
  }
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
    ::_exit(openCode());
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), 100) << "cannot become the user nobody";
  EXPECT_EQ(WEXITSTATUS(status), numbers::kFileAccess);
}

// A read that the file system fails is code 57. The process's own memory file is a regular file
// whose read at offset 0 (an address never mapped) fails with an I/O error.
TEST(FieldReader, FailedReadIsCode57) {
  const int fd = ::open("/proc/self/mem", O_RDONLY);
  char byte = 0;
  const bool failsWithEio = fd >= 0 && ::read(fd, &byte, 1) < 0 && errno == EIO;
  if (fd >= 0) ::close(fd);
  if (!failsWithEio) GTEST_SKIP() << "/proc/self/mem does not fail with EIO here";
  FieldReader r("/proc/self/mem");
  const numbers::Fault f = faultOf([&] { r.number(); });
  EXPECT_EQ(f.code(), numbers::kDeviceIO);
  EXPECT_EQ(f.file(), "/proc/self/mem");
}

// How far this process has read a file: the position of the descriptor open on it (from
// /proc/self/fdinfo), or -1 when none is open.
long long readPosition(const fs::path& file) {
  const fs::path target = fs::canonical(file);
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    if (fs::read_symlink(entry.path(), ec) != target) continue;
    std::ifstream info("/proc/self/fdinfo/" + entry.path().filename().string());
    std::string key;
    long long position = -1;
    while (info >> key)
      if (key == "pos:" && info >> position) return position;
  }
  return -1;
}

// The values of a sequence of reads ('n' a number, 't' a text), each followed by '|', and the code
// of the fault that ends them as "#62".
std::string transcript(FieldReader& r, std::string_view reads) {
  std::string out;
  try {
    for (const char kind : reads) {
      if (kind == 't') {
        out += r.text();
      } else {
        char value[64];
        std::snprintf(value, sizeof value, "%Lg", r.number());
        out += value;
      }
      out += '|';
    }
  } catch (const numbers::Fault& f) {
    out += "#" + std::to_string(f.code());
  }
  return out;
}

// A field that spans more than 1024 bytes with its blanks and line end is code 23, from memory as
// from a file; 1024 bytes are still read.
TEST(FieldReader, FieldOfMoreThan1024BytesIsCode23) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* reads;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"text of 1022 with CR LF", std::string(1022, 'a') + "\r\n", "t",
       std::string(1022, 'a') + "|"},
      {"text of 1023 with CR LF", std::string(1023, 'a') + "\r\n", "t", "#23"},
      {"quoted text of 1022", '"' + std::string(1022, 'a') + '"', "t",
       std::string(1022, 'a') + "|"},
      {"quoted text of 1023", '"' + std::string(1023, 'a') + '"', "t", "#23"},
      {"number of 1022 with CR LF", std::string(1021, '0') + "7\r\n", "n", "7|"},
      {"number of 1023 with CR LF", std::string(1022, '0') + "7\r\n", "n", "#23"},
      {"1023 blanks before", std::string(1023, ' ') + "7", "n", "7|"},
      {"1024 blanks before", std::string(1024, ' ') + "7", "n", "#23"},
      {"each field counts for itself",
       std::string(1000, 'a') + "," + std::string(1000, 'b') + "\r\n", "tt",
       std::string(1000, 'a') + "|" + std::string(1000, 'b') + "|"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    writeBytes("HPOT1.BAS", c.bytes);
    FieldReader fromFile("HPOT1.BAS");
    FieldReader inMemory = FieldReader::fromBytes(c.bytes);
    EXPECT_EQ(transcript(inMemory, c.reads), c.expected) << c.what;
    EXPECT_EQ(transcript(fromFile, c.reads), c.expected) << c.what;
  }
  FieldReader r = FieldReader::fromBytes(std::string(1025, 'a') + "\r\n", "HPOT1.BAS");
  const numbers::Fault f = faultOf([&] { r.text(); });
  EXPECT_EQ(f.detail(), "a field longer than 1024 bytes");
  EXPECT_EQ(f.file(), "HPOT1.BAS");
}

// A sparse file of 1 GiB (all zero bytes, no disk used) is no data file: its first field is code
// 23 at once, after the first few kilobytes of it.
TEST(FieldReader, SparseGigabyteFileFailsAtItsFirstField) {
  TempDir dir;
  {
    const int fd = ::open("HPOT1.BAS", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0);
    ::close(fd);
  }
  FieldReader number("HPOT1.BAS");
  EXPECT_EQ(faultCode([&] { number.number(); }), numbers::kLineBufferOverflow);
  const long long position = readPosition("HPOT1.BAS");
  EXPECT_NE(position, -1);
  EXPECT_LE(position, 65536);
  FieldReader text("HPOT1.BAS");
  EXPECT_EQ(faultCode([&] { text.text(); }), numbers::kLineBufferOverflow);
}

// A file of 100 MB of digits and blanks gives its first fields having read only its first few
// kilobytes.
TEST(FieldReader, LargeFileIsReadOnlyAsFarAsAsked) {
  TempDir dir;
  {
    std::ofstream out("HPOT1.BAS", std::ios::binary);
    out << "42 ";
    std::string block;
    for (int k = 0; k < (1 << 17); ++k) block += "1234567 ";  // 1 MiB
    for (int k = 0; k < 100; ++k) out << block;
    ASSERT_TRUE(out.flush());
  }
  ASSERT_GT(fs::file_size("HPOT1.BAS"), 100'000'000u);
  FieldReader r("HPOT1.BAS");
  EXPECT_EQ(r.number(), 42);
  EXPECT_EQ(r.number(), 1234567);
  const long long position = readPosition("HPOT1.BAS");
  EXPECT_NE(position, -1);
  EXPECT_LE(position, 65536);
}

// Fields of "1," (one "11," first for an odd length) filling exactly `length` bytes; how many
// fields they are.
std::size_t padding(std::size_t length, std::string& bytes) {
  std::size_t fields = 0;
  if (length % 2 == 1) {
    bytes += "11,";
    length -= 3;
    ++fields;
  }
  for (; length > 0; length -= 2, ++fields) bytes += "1,";
  return fields;
}

// The reader takes the file in chunks of 4096 bytes; fields, line ends, a Ctrl-Z and the end of
// the file that fall across a chunk boundary read exactly as the same bytes in memory. Each text
// is placed after padding fields so that its byte at `split` is the first of the second chunk.
TEST(FieldReader, ChunkBoundariesReadAsInMemory) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t split;
    const char* reads;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"a number split", "1234\r\n5", 2, "nn", "1234|5|"},
      {"an exponent split", "1.5E+02,3", 4, "nn", "150|3|"},
      {"blanks before a number split", "   7,8", 2, "nn", "7|8|"},
      {"CR | LF", "5\r\n6", 2, "nn", "5|6|"},
      {"CR LF | LF LF", "5\r\n\n\n6", 3, "nn", "5|6|"},
      {"CR LF | CR LF: an empty line", "5\r\n\r\n6", 3, "nnn", "5|0|6|"},
      {"a quoted text split", "\"ab,cd\",7", 3, "tn", "ab,cd|7|"},
      {"an unquoted text split", "abc de\r\n9", 4, "tn", "abc de|9|"},
      {"a long text split", std::string(1000, 'a') + ",1", 500, "tn",
       std::string(1000, 'a') + "|1|"},
      {"a too long text split", std::string(1025, 'a') + ",1", 500, "tn", "#23"},
      {"Ctrl-Z first in the chunk",
       "5\r\n\x1a"
       "7\r\n",
       3, "nn", "5|#62"},
      {"Ctrl-Z in a quoted text",
       "\"ab\x1a"
       "cd\"",
       3, "t", "#62"},
      {"the file ends with the chunk", "5\r\n", 3, "nn", "5|#62"},
      {"the file ends after a lone LF", "5\r\n", 2, "nn", "5|#62"},
      {"the file ends in a quoted text", "\"abc", 2, "t", "#62"},
      {"the file ends in an unquoted text", "abc", 1, "t", "#62"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    std::string bytes;
    const std::size_t fields = padding(4096 - c.split, bytes);
    ASSERT_EQ(bytes.size(), 4096 - c.split) << c.what;
    bytes += c.text;
    writeBytes("SOED1.BAS", bytes);
    FieldReader fromFile("SOED1.BAS");
    FieldReader inMemory = FieldReader::fromBytes(bytes);
    for (std::size_t k = 0; k < fields; ++k) {
      ASSERT_GE(fromFile.number(), 1) << c.what;
      ASSERT_GE(inMemory.number(), 1) << c.what;
    }
    EXPECT_EQ(transcript(inMemory, c.reads), c.expected) << c.what;
    EXPECT_EQ(transcript(fromFile, c.reads), c.expected) << c.what;
  }
}

}  // namespace

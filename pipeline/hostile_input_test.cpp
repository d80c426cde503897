// The real program pipeline on hostile input, run as a user who tries to break it would run it: a
// description that is no file of text (a FIFO, a folder, a device, a link to /dev/zero) or is
// larger than any description, and a catalogue that it names that is no file of text; one nested
// tens of thousands of levels deep, or holding a Cyrillic letter where the TOML parser mishandles
// it; one of 4 MiB with all its numbers on one line; a signal while it reads, while it writes and
// while a step reads a file of an earlier step (sent at an exact moment by the signal injector,
// signal_injector.cpp, loaded with LD_PRELOAD); a standard output whose reader has gone; an output
// folder that is a symbolic link to nothing. Each run must end by itself with its clear line on
// standard error, leave no file it should not, and leave no scratch folder of --answers. How long
// the runs take and how much memory they use is measured by scripts/measure-hostile.sh.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "testsupport/child_process.h"
#include "testsupport/golden.h"
#include "testsupport/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ChildOptions;
using testsupport::ChildResult;
using testsupport::readBytes;
using testsupport::writeBytes;

// A run must end by itself long before this; one that hangs is killed after it.
constexpr std::chrono::seconds kHangGuard{60};

// The worked chain's description and the twelve files it writes (tests/golden/chain/).
const fs::path kChain = PIPELINE_EXAMPLES "/chain.toml";
const std::vector<std::string> kChainFiles = {"trub1.bas", "trub2.bas", "trub3.bas", "trub4.bas",
                                              "HPOT1.BAS", "HPOT2.BAS", "HPOT3.BAS", "HPOT4.BAS",
                                              "HPOT5.BAS", "SOED1.BAS", "SOED2.BAS", "HPTSUM.BAS"};

// The names in a folder.
std::set<std::string> listing(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// The options of every run: the hang guard, and a bound on the address space, so that a
// program that reads without end fails instead of filling the machine's memory.
ChildOptions guarded(std::vector<std::string> arguments) {
  ChildOptions options;
  options.killAfter = kHangGuard;
  options.arguments = std::move(arguments);
#if !defined(__SANITIZE_ADDRESS__)
  options.addressSpaceLimit = rlim_t{1} << 30;
#endif
  return options;
}

// The same with the signal injector loaded: `sig` is raised at the first read of the description
// ("read") or the first write into a data file ("write").
ChildOptions injecting(std::vector<std::string> arguments, const char* at, int sig) {
  ChildOptions options = guarded(std::move(arguments));
  const char* asan = std::getenv("ASAN_OPTIONS");
  // A sanitizer's runtime insists on being loaded first; the injector comes before it here.
  options.environment = {"LD_PRELOAD=" SIGNAL_INJECTOR, std::string("SIGNAL_AT=") + at,
                         "SIGNAL_NUMBER=" + std::to_string(sig),
                         "ASAN_OPTIONS=" + std::string(asan ? asan : "") +
                             (asan && *asan ? ":" : "") + "verify_asan_link_order=0"};
  return options;
}

ChildResult runPipeline(const fs::path& dir, const ChildOptions& options) {
  return testsupport::runChild(PIPELINE_PROGRAM, dir, "", options);
}

// ---- Descriptions that are no file of text, or larger than any description ----

struct Unreadable {
  const char* name;
  // Puts the thing at dir/calc.toml (or names one elsewhere); returns the name to give.
  std::string (*place)(const fs::path& dir);
  const char* why;  // after "<name>: cannot be read: "
};

void PrintTo(const Unreadable& c, std::ostream* os) { *os << c.name; }

// Writes `size` bytes made by `byte(i)` in blocks.
template <typename Byte>
void writeMade(const fs::path& file, std::size_t size, Byte byte) {
  std::ofstream out(file, std::ios::binary);
  std::string block(1 << 16, '\0');
  for (std::size_t done = 0; done < size; done += block.size()) {
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = byte(done + i);
    out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), size - done)));
  }
}

const char kTooLarge[] =
    "larger than 4 MiB, more than any description (a whole calculation takes a few kilobytes)";

const Unreadable kUnreadable[] = {
    {"Fifo",
     [](const fs::path& dir) {
       ::mkfifo((dir / "calc.toml").c_str(), 0644);
       return std::string("calc.toml");
     },
     "a FIFO, not a file of text"},
    {"Folder",
     [](const fs::path& dir) {
       fs::create_directory(dir / "calc.toml");
       return std::string("calc.toml");
     },
     "a folder, not a file of text"},
    {"DevZero", [](const fs::path&) { return std::string("/dev/zero"); },
     "a device, not a file of text"},
    {"LinkToDevZero",
     [](const fs::path& dir) {
       fs::create_symlink("/dev/zero", dir / "calc.toml");
       return std::string("calc.toml");
     },
     "a device, not a file of text"},
    {"SparseFileOf20GB",
     [](const fs::path& dir) {
       const int fd = ::open((dir / "calc.toml").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
       if (fd >= 0 && ::ftruncate(fd, off_t{20} << 30) != 0) ::unlink((dir / "calc.toml").c_str());
       if (fd >= 0) ::close(fd);
       return std::string("calc.toml");
     },
     kTooLarge},
    {"CommentsOneBytePastTheLimit",
     [](const fs::path& dir) {
       writeMade(dir / "calc.toml", (std::size_t{4} << 20) + 1,
                 [](std::size_t i) { return i % 64 == 63 ? '\n' : '#'; });
       return std::string("calc.toml");
     },
     kTooLarge},
    {"RandomBytesOf100MB",
     [](const fs::path& dir) {
       std::mt19937 random(20240603);
       writeMade(dir / "calc.toml", std::size_t{100} << 20,
                 [&](std::size_t) { return static_cast<char>(random() & 0xFF); });
       return std::string("calc.toml");
     },
     kTooLarge},
};

class UnreadableDescription : public testing::TestWithParam<Unreadable> {};

// Refused at the open, without waiting and without reading it: exit 64, one line that names the
// file and says what it is, nothing written.
TEST_P(UnreadableDescription, IsRefusedAtOnce) {
  const Unreadable& c = GetParam();
  const testsupport::TempDir tmp;
  const std::string name = c.place(tmp.path());
  if (name == "calc.toml" && !fs::exists(fs::symlink_status(tmp.path() / name)))
    GTEST_SKIP() << "this file system cannot hold it";
  const std::set<std::string> before = listing(tmp.path());
  const ChildResult r = runPipeline(tmp.path(), guarded({name}));
  EXPECT_EQ(r.killedBy, 0) << r.output;
  EXPECT_EQ(r.exitStatus, 64) << r.output;
  EXPECT_EQ(r.output, name + ": cannot be read: " + c.why + "\n");
  EXPECT_EQ(listing(tmp.path()), before);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, UnreadableDescription, testing::ValuesIn(kUnreadable),
                         [](const testing::TestParamInfo<Unreadable>& info) {
                           return std::string(info.param.name);
                         });

// A user's catalogue that the description names is read the same way: a FIFO or a device is
// refused at its place in the description, at once.
TEST(UnreadableCatalogue, IsRefusedAtItsPlace) {
  const testsupport::TempDir tmp;
  ::mkfifo((tmp.path() / "fifo.csv").c_str(), 0644);
  const std::pair<std::string, std::string> cases[] = {
      {"fifo.csv", "a FIFO, not a file of text"}, {"/dev/zero", "a device, not a file of text"}};
  for (const auto& [file, why] : cases) {
    writeBytes(tmp.path() / "calc.toml", "catalogues = [\"" + file + "\"]\n");
    const ChildResult r = runPipeline(tmp.path(), guarded({"calc.toml"}));
    EXPECT_EQ(r.exitStatus, 64) << file << "\n" << r.output;
    EXPECT_EQ(r.output, "calc.toml:1:15: " + file + ": cannot be read: " + why + "\n");
  }
}

// ---- Texts that the TOML parser is not given ----

std::string repeated(const std::string& part, std::size_t times) {
  std::string s;
  s.reserve(part.size() * times);
  for (std::size_t i = 0; i < times; ++i) s += part;
  return s;
}

const std::string kDeeper =
    "nesting deeper than 64 levels (table headers, dotted keys, arrays and inline tables "
    "together): no description nests more than a few";
const std::string kOutside =
    " stands outside a quoted text or a comment: only ASCII characters may stand there (names "
    "and units are written in quotes)";
const std::string kMishandled =
    " in a multi-line text (\"\"\"): the TOML reader of this build mishandles it there; write it "
    "as \\u0432";

struct Refused {
  const char* name;
  std::string text;
  std::string error;  // after "calc.toml:"
};

void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

std::vector<Refused> refusedTexts() {
  return {
      // 35,000 levels of a dotted key or a table header (70 KB) crashed the parser's recursion.
      {"DottedKey", repeated("a.", 34999) + "a = 1\n", "1:128: " + kDeeper},
      {"TableHeader", "[" + repeated("a.", 34999) + "a]\n", "1:129: " + kDeeper},
      {"ArrayOfTablesHeader", "[[" + repeated("a.", 34999) + "a]]\n", "1:128: " + kDeeper},
      {"DottedKeysOfInlineTables",
       "x = " + repeated("{a.a = ", 20000) + "1" + repeated("}", 20000) + "\n",
       "1:" + std::to_string(5 + 7 * 31 + 2) + ": " + kDeeper},
      // Every kind counts together: a header of 40 parts and a key of 40 under it.
      {"HeaderAndKeyTogether", "[" + repeated("a.", 39) + "a]\n" + repeated("b.", 39) + "b = 1\n",
       "2:48: " + kDeeper},
      {"Arrays", "x = " + repeated("[", 300) + repeated("]", 300) + "\n", "1:68: " + kDeeper},
      {"MoreKeysAndValuesThanAnyDescription", "x = [" + repeated("1, ", 70000) + "1]\n",
       "1:" + std::to_string(6 + 3 * 65534) +
           ": more than 65536 keys and values: a description of a whole calculation holds a "
           "few thousand"},
      // A Cyrillic letter outside a quoted text reached code marked unreachable in the parser.
      {"CyrillicKey", "\xD0\xB2 = 1\n", "1:1: '\xD0\xB2'" + kOutside},
      {"CyrillicAfterAValue", "[pipeline]\nsections = 2\xD0\xB2\n", "2:13: '\xD0\xB2'" + kOutside},
      // The parser looks through a value written bare to its end, quotes and all.
      {"CyrillicInAValueWrittenBare", "[pipeline]\nsections = 2'\xD0\xB2'\n",
       "2:14: '\xD0\xB2'" + kOutside},
      {"CyrillicInAHeader", "# \xD0\xBA\xD0\xB0\xD0\xBB\n[\xD0\xB2]\n",
       "2:2: '\xD0\xB2'" + kOutside},
      {"CyrillicKeyOfAnInlineTable", "liquid = { \"\xD0\xBA\" = 1, \xD0\xB2 = 2 }\n",
       "1:21: '\xD0\xB2'" + kOutside},
      {"ByteOfNoCharacter", "a = 1\n\xFF = 2\n",
       "2:1: the byte 0xFF stands outside a quoted text or a comment: only ASCII characters may "
       "stand there (names and units are written in quotes)"},
      {"RightAfterABackslashOfAMultiLineText", "x = \"\"\"a\\\xD0\xB2\"\"\"\n",
       "1:10: '\xD0\xB2' right after a backslash" + kMishandled},
      {"AfterABackslashAndBlanks", "x = \"\"\"a\\  \xD0\xB2\"\"\"\n",
       "1:12: '\xD0\xB2' after a backslash and blanks" + kMishandled},
      {"StartingALineContinuedByABackslash", "x = \"\"\"a \\\n\n   \xD0\xB2\"\"\"\n",
       "3:4: '\xD0\xB2' at the start of a line that a line-ending backslash continues" +
           kMishandled},
  };
}

class RefusedText : public testing::TestWithParam<Refused> {};

// The text is refused before the parser sees it: exit 64, one line with the place, nothing
// written.
TEST_P(RefusedText, NamesItsPlace) {
  const Refused& c = GetParam();
  const testsupport::TempDir tmp;
  writeBytes(tmp.path() / "calc.toml", c.text);
  const ChildResult r = runPipeline(tmp.path(), guarded({"calc.toml"}));
  EXPECT_EQ(r.killedBy, 0) << r.output;
  EXPECT_EQ(r.exitStatus, 64) << r.output;
  EXPECT_EQ(r.output, "calc.toml:" + c.error + "\n");
  EXPECT_EQ(listing(tmp.path()), std::set<std::string>{"calc.toml"});
}

INSTANTIATE_TEST_SUITE_P(EveryKind, RefusedText, testing::ValuesIn(refusedTexts()),
                         [](const testing::TestParamInfo<Refused>& info) {
                           return std::string(info.param.name);
                         });

// Cyrillic where it may stand, in comments and in quoted texts of every kind (a multi-line basic
// text included, and its escapes), reaches the reader: the worked chain with Russian comments
// computes its files, and a key in Cyrillic is an unknown key of the description.
TEST(CyrillicWhereItMayStand, ReachesTheReader) {
  const testsupport::TempDir tmp;
  const std::string chain = readBytes(kChain);
  writeBytes(tmp.path() / "calc.toml",
             "# \xD0\xA0\xD0\xB0\xD1\x81\xD1\x87\xD1\x91\xD1\x82 \xD1\x82\xD1\x80\xD1\x83"
             "\xD0\xB1\xD0\xBE\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB2\xD0\xBE\xD0\xB4\xD0\xB0\n" +
                 chain);
  const ChildResult r = runPipeline(tmp.path(), guarded({"--quiet", "calc.toml"}));
  EXPECT_EQ(r.exitStatus, 0) << r.output;
  for (const std::string& file : kChainFiles)
    EXPECT_EQ(readBytes(tmp.path() / file), testsupport::goldenBytes("chain/" + file)) << file;

  const std::pair<std::string, std::string> keys[] = {
      {"\"\xD0\xB2\" = 1\n", "calc.toml:1:1: unknown key '\xD0\xB2' in the description\n"},
      {"x = '''\xD0\xB2\n\xD0\xB2'''\ny = \"\"\"\xD0\xB2 \\\n  a\xD0\xB2\\t\"\"\"\n",
       "calc.toml:1:1: unknown key 'x' in the description\n"},
      {"'\xD0\xB2' = 1 # \xD0\xB2\n", "calc.toml:1:1: unknown key '\xD0\xB2' in the description\n"},
  };
  for (const auto& [text, error] : keys) {
    writeBytes(tmp.path() / "calc.toml", text);
    const ChildResult k = runPipeline(tmp.path(), guarded({"calc.toml"}));
    EXPECT_EQ(k.exitStatus, 64) << text;
    EXPECT_EQ(k.output, error) << text;
  }
}

// A description of 4 MiB, the most there may be, with its 21,836 numbers on one line, read to
// its last connection (whose section number is refused). It takes a tenth of a second; when each
// number's text was found by counting the line's characters from its start, it took half a minute
// (the time grew with the square of the line). The guard, at 150 times the run (15 times under the
// sanitizers), is no measure of its speed: only of a time that grows without bound.
TEST(NumbersOnOneLine, AreFoundInTimeProportionalToTheText) {
  const testsupport::TempDir tmp;
  const std::string connection =
      "{type = \"series\", pipes = [1, 1, 1], save = {section = 1}}, " + std::string(705, ' ');
  const std::string text =
      "connection = [" + repeated(connection, 5459) + "{pipes = [1], save = {section = 99}}]\n";
  ASSERT_LE(text.size(), std::size_t{4} << 20);
  writeBytes(tmp.path() / "calc.toml", text);
  ChildOptions options = guarded({"calc.toml"});
  options.killAfter = std::chrono::seconds(20);
  const ChildResult r = runPipeline(tmp.path(), options);
  EXPECT_EQ(r.killedBy, 0) << r.output;
  EXPECT_EQ(r.output, "calc.toml:1:" + std::to_string(text.size() - 5) +
                          ": section number '99' is outside 1 ... 15\n");
}

// ---- Signals ----

struct Ending {
  const char* name;
  int sig;
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

const Ending kEndingSignals[] = {{"Sigterm", SIGTERM}, {"Sigint", SIGINT}, {"Sighup", SIGHUP}};

class SignalWhileReading : public testing::TestWithParam<Ending> {};

// A signal that comes while the description is read ends the run there and then: killed by it,
// no file written.
TEST_P(SignalWhileReading, EndsTheRunAtOnce) {
  const testsupport::TempDir tmp;
  fs::copy_file(kChain, tmp.path() / "calc.toml");
  const ChildResult r = runPipeline(tmp.path(), injecting({"calc.toml"}, "read", GetParam().sig));
  EXPECT_EQ(r.killedBy, GetParam().sig) << r.exitStatus << "\n" << r.output;
  EXPECT_EQ(listing(tmp.path()), std::set<std::string>{"calc.toml"});
}

INSTANTIATE_TEST_SUITE_P(EachSignal, SignalWhileReading, testing::ValuesIn(kEndingSignals),
                         [](const testing::TestParamInfo<Ending>& info) {
                           return std::string(info.param.name);
                         });

class SignalWhileWriting : public testing::TestWithParam<Ending> {};

// A signal that comes while the first data file is written is held back until that file is
// complete, and ends the run then: trub1.bas is the new file, every other file the previous
// one, and no temporary file is left.
TEST_P(SignalWhileWriting, EndsTheRunWhenTheFileIsComplete) {
  const testsupport::TempDir tmp;
  fs::copy_file(kChain, tmp.path() / "calc.toml");
  for (const std::string& file : kChainFiles) writeBytes(tmp.path() / file, "previous " + file);
  const ChildResult r = runPipeline(tmp.path(), injecting({"calc.toml"}, "write", GetParam().sig));
  EXPECT_EQ(r.killedBy, GetParam().sig) << r.exitStatus << "\n" << r.output;
  EXPECT_EQ(readBytes(tmp.path() / "trub1.bas"), testsupport::goldenBytes("chain/trub1.bas"));
  for (const std::string& file : kChainFiles) {
    if (file != "trub1.bas") {
      EXPECT_EQ(readBytes(tmp.path() / file), "previous " + file);
    }
  }
  std::set<std::string> expected(kChainFiles.begin(), kChainFiles.end());
  expected.insert("calc.toml");
  EXPECT_EQ(listing(tmp.path()), expected);
}

INSTANTIATE_TEST_SUITE_P(EachSignal, SignalWhileWriting, testing::ValuesIn(kEndingSignals),
                         [](const testing::TestParamInfo<Ending>& info) {
                           return std::string(info.param.name);
                         });

struct EndingWhileAStepReads {
  const char* name;
  int sig;
  bool firstFileNew;  // trub1.bas, the file of the step done, is in place afterwards
};

void PrintTo(const EndingWhileAStepReads& e, std::ostream* os) { *os << e.name; }

class SignalWhileAStepReads : public testing::TestWithParam<EndingWhileAStepReads> {};

// A signal that comes while segcurve reads the segment file that segdata has just written (held in
// the calculation's batch, not yet in place) ends the run there and then, killed by it; SIGTERM,
// SIGINT and SIGHUP first put the file of the step done in place, as a failing step leaves it, and
// kill -9 leaves every file as it was. No temporary file is left either way.
TEST_P(SignalWhileAStepReads, EndsTheRunWithTheFilesOfTheStepsDone) {
  const EndingWhileAStepReads& e = GetParam();
  const testsupport::TempDir tmp;
  fs::copy_file(kChain, tmp.path() / "calc.toml");
  for (const std::string& file : kChainFiles) writeBytes(tmp.path() / file, "previous " + file);
  const ChildResult r = runPipeline(tmp.path(), injecting({"calc.toml"}, "held", e.sig));
  EXPECT_EQ(r.killedBy, e.sig) << r.exitStatus << "\n" << r.output;
  EXPECT_EQ(readBytes(tmp.path() / "trub1.bas"), e.firstFileNew
                                                     ? testsupport::goldenBytes("chain/trub1.bas")
                                                     : std::string("previous trub1.bas"));
  for (const std::string& file : kChainFiles) {
    if (file != "trub1.bas") {
      EXPECT_EQ(readBytes(tmp.path() / file), "previous " + file);
    }
  }
  std::set<std::string> expected(kChainFiles.begin(), kChainFiles.end());
  expected.insert("calc.toml");
  EXPECT_EQ(listing(tmp.path()), expected);
}

const EndingWhileAStepReads kEndingsWhileAStepReads[] = {
    {"Sigterm", SIGTERM, true},
    {"Sigint", SIGINT, true},
    {"Sighup", SIGHUP, true},
    {"Sigkill", SIGKILL, false},
};

INSTANTIATE_TEST_SUITE_P(EachSignal, SignalWhileAStepReads,
                         testing::ValuesIn(kEndingsWhileAStepReads),
                         [](const testing::TestParamInfo<EndingWhileAStepReads>& info) {
                           return std::string(info.param.name);
                         });

// ---- A file that cannot be put in place ----

// In a shared folder with the sticky bit (as /tmp), a file of another user may be written but not
// replaced: the calculation's files are put in place together, and the rename over SOED1.BAS is
// refused. That is the failure of the step that wrote it (connection 2, code 61), the files before
// it in the batch are in place, SOED1.BAS keeps its previous version, the files after it are not
// written, and no hidden file is left. The run is made as the user nobody in a folder of root's.
TEST(FileThatCannotBePutInPlace, IsTheFailureOfTheStepThatWroteIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "the files of another user need root to be made";
  const testsupport::TempDir tmp;
  fs::permissions(tmp.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  const fs::path work = tmp.path() / "work";
  fs::create_directory(work);
  fs::permissions(work, fs::perms::all | fs::perms::sticky_bit);
  fs::copy_file(kChain, work / "calc.toml");
  writeBytes(work / "SOED1.BAS", "previous SOED1.BAS");
  fs::permissions(work / "SOED1.BAS", fs::perms::owner_read | fs::perms::owner_write |
                                          fs::perms::group_read | fs::perms::group_write |
                                          fs::perms::others_read | fs::perms::others_write);
  const std::string why = testsupport::whyNobodyCannotRun(PIPELINE_PROGRAM, work);
  if (!why.empty()) GTEST_SKIP() << why;
  ChildOptions options = guarded({"calc.toml"});
  options.asNobody = true;
  const ChildResult r = runPipeline(work, options);
  EXPECT_EQ(r.exitStatus, 2) << r.output;
  EXPECT_EQ(r.output, "pipeline: connection 2 (line 57): error 61, disk full: SOED1.BAS in " +
                          work.string() +
                          " (Operation not permitted) — the disk is full or the file grew too "
                          "large; the previous file is kept as it was\n");
  std::set<std::string> expected = {"calc.toml", "SOED1.BAS"};
  for (const std::string& file : kChainFiles) {
    if (file == "SOED1.BAS" || file == "SOED2.BAS" || file == "HPTSUM.BAS") continue;
    EXPECT_EQ(readBytes(work / file), testsupport::goldenBytes("chain/" + file)) << file;
    expected.insert(file);
  }
  EXPECT_EQ(readBytes(work / "SOED1.BAS"), "previous SOED1.BAS");
  EXPECT_EQ(listing(work), expected);
}

// ---- The scratch folder of --answers and a standard output whose reader has gone ----

struct AnswersEnding {
  const char* name;
  const char* at;  // the signal injector's moment, or "" for none
  int sig;
  bool readerGone;
  int status;    // -1 where the run is killed by sig
  bool printed;  // the answers reach standard output
};

void PrintTo(const AnswersEnding& e, std::ostream* os) { *os << e.name; }

const char kAnswersLost[] =
    "pipeline: standard output cannot be written (its reader has gone, or it is closed): the "
    "answers are not printed whole\n";

const AnswersEnding kAnswersEndings[] = {
    {"NormalEnd", "", 0, false, 0, true},
    {"SigtermWhileReading", "read", SIGTERM, false, -1, false},
    {"SigtermWhileWriting", "write", SIGTERM, false, -1, false},
    {"SighupWhileWriting", "write", SIGHUP, false, -1, false},
    {"SigkillWhileWriting", "write", SIGKILL, false, -1, false},
    {"ReaderOfTheAnswersGone", "", 0, true, 0, false},
};

class AnswersRun : public testing::TestWithParam<AnswersEnding> {};

// However a run of --answers ends, its scratch folder in TMPDIR is gone afterwards (kill -9
// included: the process that removes it outlives the program), and the output folder is
// untouched. A standard output whose reader has gone does not end the run: it ends as it would,
// and standard error says that the answers were lost.
TEST_P(AnswersRun, LeavesNoScratchFolder) {
  const AnswersEnding& e = GetParam();
  const testsupport::TempDir tmp;
  const fs::path scratch = tmp.path() / "tmp";
  const fs::path work = tmp.path() / "work";
  fs::create_directory(scratch);
  fs::create_directory(work);
  fs::copy_file(kChain, work / "calc.toml");
  ChildOptions options = *e.at != '\0' ? injecting({"--answers", "calc.toml"}, e.at, e.sig)
                                       : guarded({"--answers", "calc.toml"});
  options.environment.push_back("TMPDIR=" + scratch.string());
  options.outputReaderGone = e.readerGone;
  const ChildResult r = runPipeline(work, options);
  if (e.status < 0) {
    EXPECT_EQ(r.killedBy, e.sig) << r.output;
  } else {
    EXPECT_EQ(r.killedBy, 0) << r.output;
    EXPECT_EQ(r.exitStatus, e.status) << r.output;
  }
  EXPECT_EQ(r.output.find("# segdata: segment 1 (line 13)") != std::string::npos, e.printed)
      << r.output;
  if (e.readerGone) {
    EXPECT_EQ(r.output, kAnswersLost);
  }
  EXPECT_EQ(listing(scratch), std::set<std::string>{});
  EXPECT_EQ(listing(work), std::set<std::string>{"calc.toml"});
}

INSTANTIATE_TEST_SUITE_P(EveryEnding, AnswersRun, testing::ValuesIn(kAnswersEndings),
                         [](const testing::TestParamInfo<AnswersEnding>& info) {
                           return std::string(info.param.name);
                         });

// A calculation whose standard output's reader has gone before the first line is not ended by
// SIGPIPE (status 141): it writes every file, ends with 0, and says on standard error that the
// table was lost.
TEST(ReaderOfTheTableGone, TheCalculationGoesOnToItsFiles) {
  const testsupport::TempDir tmp;
  fs::copy_file(kChain, tmp.path() / "calc.toml");
  ChildOptions options = guarded({"calc.toml"});
  options.outputReaderGone = true;
  const ChildResult r = runPipeline(tmp.path(), options);
  EXPECT_EQ(r.killedBy, 0) << r.output;
  EXPECT_EQ(r.exitStatus, 0) << r.output;
  EXPECT_EQ(r.output,
            "pipeline: standard output cannot be written (its reader has gone, or it is closed): "
            "the files are written, the pipeline's curve is not printed whole\n");
  for (const std::string& file : kChainFiles)
    EXPECT_EQ(readBytes(tmp.path() / file), testsupport::goldenBytes("chain/" + file)) << file;
}

// ---- An output folder that cannot be one ----

// --out naming a symbolic link that leads nowhere, or one on the way to the folder, or a loop of
// links: exit 2 and a line that says which link and where it points, not "File exists"; nothing
// is made.
TEST(OutputFolderThroughALink, ThatLeadsNowhereIsNamed) {
  const testsupport::TempDir tmp;
  fs::copy_file(kChain, tmp.path() / "calc.toml");
  fs::create_symlink(tmp.path() / "gone", tmp.path() / "out");
  fs::create_symlink("loop2", tmp.path() / "loop1");
  fs::create_symlink("loop1", tmp.path() / "loop2");
  const std::string folder = tmp.path().string();
  const std::pair<std::string, std::string> cases[] = {
      {"out", "it is a symbolic link to " + folder + "/gone, which does not exist"},
      {"out/calc",
       folder + "/out on its way is a symbolic link to " + folder + "/gone, which does not exist"},
      {"loop1", "it is a symbolic link in a loop of links"},
  };
  for (const auto& [out, why] : cases) {
    const ChildResult r = runPipeline(tmp.path(), guarded({"--out", out, "calc.toml"}));
    EXPECT_EQ(r.exitStatus, 2) << out << "\n" << r.output;
    EXPECT_EQ(r.output, "pipeline: the output folder " + out + " cannot be used: " + why + "\n");
  }
  EXPECT_FALSE(fs::exists(tmp.path() / "gone"));
  EXPECT_EQ(listing(tmp.path()), (std::set<std::string>{"calc.toml", "out", "loop1", "loop2"}));
}

}  // namespace

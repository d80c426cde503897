// The real programs on hostile data files and a hostile standard output, in line mode, as a user
// who tries to break them would run them. Each program that reads a data file finds in its place
// something that is no data file of ours: a symbolic link to /dev/zero, a FIFO that nobody writes,
// a folder, a sparse file of 20 GB, 100 MB of random bytes, and 100 MB of random digits and
// separators (which read as numbers). Every run must end by itself with the fatal error report
// that names the refusal (code 75 at the open, code 23 at the first field of a file that has no
// fields), or, for the random files, in whatever way their fields lead to; the previous output file
// stays unless the run ended normally, and no temporary file is left. Separately, a transcript
// whose reader has gone (`| head -1`) does not stop a program: it still writes its file and ends
// with its status. How long these runs take and how much memory they use is measured by
// scripts/measure-hostile.sh, not here.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "chain_answers.h"
#include "testsupport/child_process.h"
#include "testsupport/golden.h"
#include "testsupport/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using chainruns::programPath;
using testsupport::ChildOptions;
using testsupport::ChildResult;
using testsupport::readBytes;
using testsupport::writeBytes;

// The contents of the output file that stood at its name before the run.
const std::string kPrevious = "previous contents of this file\r\n";

// A program must end by itself long before this; a program that hangs is killed after it.
constexpr std::chrono::seconds kHangGuard{60};

// What stands at the data file's name.
enum class Hostile {
  kDevZeroLink,   // a symbolic link to /dev/zero: endless zero bytes
  kFifo,          // a FIFO that nobody writes: a read would wait for ever
  kFolder,        // a folder
  kSparseFile,    // 20 GB that read as zero bytes, taking no room on the disk
  kRandomBytes,   // 100 MB of random bytes
  kRandomFields,  // 100 MB of random digits, points, signs, blanks, commas and line ends
};

constexpr std::uintmax_t kSparseSize = 20ull << 30;
constexpr std::size_t kRandomSize = 100u << 20;

// A program that reads a data file, with answers that make it read it.
struct Reader {
  const char* program;
  std::vector<std::string> answers;
  const char* dataFile;             // the file made hostile
  std::vector<std::string> others;  // further inputs, golden files of the chain
  const char* target;               // the output file of the run
  int openSite;                     // the statement that opens the data file
  int firstReadSite;                // the statement that reads its first field
};

const Reader kReaders[] = {
    {"segcurve", chainruns::kSegcurve, "trub4.bas", {}, "HPOT4.BAS", 210, 211},
    {"joincurve", chainruns::kJoinSection, "HPOT3.BAS", {}, "SOED2.BAS", 220, 221},
    {"netcurve", chainruns::kNetcurve, "SOED1.BAS", {"SOED2.BAS"}, "HPTSUM.BAS", 230, 231},
};

struct Case {
  const char* name;
  Reader reader;
  Hostile hostile;
};

std::vector<Case> allCases() {
  const std::pair<const char*, Hostile> kinds[] = {
      {"DevZeroLink", Hostile::kDevZeroLink}, {"Fifo", Hostile::kFifo},
      {"Folder", Hostile::kFolder},           {"SparseFile", Hostile::kSparseFile},
      {"RandomBytes", Hostile::kRandomBytes}, {"RandomFields", Hostile::kRandomFields},
  };
  std::vector<Case> cases;
  static std::vector<std::string> names;
  names.reserve(std::size(kReaders) * std::size(kinds));
  for (const Reader& r : kReaders)
    for (const auto& [kind, hostile] : kinds) {
      names.push_back(std::string(r.program) + kind);
      cases.push_back(Case{names.back().c_str(), r, hostile});
    }
  return cases;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The names in a folder.
std::set<std::string> listing(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// Writes size random bytes, drawn from the alphabet when one is given, from a fixed seed.
void writeRandom(const fs::path& file, std::size_t size, const std::string& alphabet,
                 unsigned seed) {
  std::mt19937_64 random(seed);
  std::ofstream out(file, std::ios::binary);
  std::string chunk(1 << 16, '\0');
  for (std::size_t done = 0; done < size; done += chunk.size()) {
    for (std::size_t i = 0; i < chunk.size(); i += 8) {
      auto bits = random();
      for (std::size_t k = 0; k < 8; ++k, bits >>= 8) {
        const unsigned char b = static_cast<unsigned char>(bits & 0xFF);
        chunk[i + k] = alphabet.empty() ? static_cast<char>(b) : alphabet[b % alphabet.size()];
      }
    }
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  }
}

class HostileDataFile : public testing::TestWithParam<Case> {};

// Puts the hostile thing at the data file's name; false (with the reason) where this file system
// cannot hold it.
bool placeHostile(Hostile hostile, const fs::path& file, std::string& why) {
  switch (hostile) {
    case Hostile::kDevZeroLink:
      fs::create_symlink("/dev/zero", file);
      return true;
    case Hostile::kFifo:
      return ::mkfifo(file.c_str(), 0644) == 0;
    case Hostile::kFolder:
      return fs::create_directory(file);
    case Hostile::kSparseFile: {
      const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const bool made = fd >= 0 && ::ftruncate(fd, static_cast<off_t>(kSparseSize)) == 0;
      if (fd >= 0) ::close(fd);
      if (!made) why = "this file system holds no sparse file of 20 GB";
      return made;
    }
    case Hostile::kRandomBytes:
      writeRandom(file, kRandomSize, "", 20240601);
      return true;
    case Hostile::kRandomFields:
      writeRandom(file, kRandomSize, "0123456789.-+E  ,,\r\n\"", 20240602);
      return true;
  }
  return false;
}

// The program ends by itself; where the data file is refused, with the fatal error report of the
// refusal at the statement that met it. The previous output file stays unless the run ended
// normally, and the folder holds no other file afterwards.
TEST_P(HostileDataFile, EndsByItselfWithAClearReport) {
  const Case& c = GetParam();
  testsupport::TempDir tmp;
  const fs::path dir = tmp.path() / "work";
  fs::create_directory(dir);
  for (const std::string& other : c.reader.others)
    fs::copy_file(testsupport::golden("chain/" + other), dir / other);
  std::string why;
  if (!placeHostile(c.hostile, dir / c.reader.dataFile, why)) GTEST_SKIP() << why;
  writeBytes(dir / c.reader.target, kPrevious);
  const std::set<std::string> before = listing(dir);

  ChildOptions options;
  options.killAfter = kHangGuard;
  const ChildResult r = testsupport::runChild(programPath(c.reader.program), dir,
                                              testsupport::lines(c.reader.answers), options);

  ASSERT_EQ(r.killedBy, 0) << r.output;
  std::string report;
  switch (c.hostile) {
    case Hostile::kDevZeroLink:
    case Hostile::kFifo:
    case Hostile::kFolder:
      report = "Error 75  at pgm-ctr: " + std::to_string(c.reader.openSite);
      break;
    case Hostile::kSparseFile:
      report = "Error 23  at pgm-ctr: " + std::to_string(c.reader.firstReadSite);
      break;
    default:
      break;
  }
  if (!report.empty()) {
    EXPECT_EQ(r.exitStatus, 2) << r.output;
    EXPECT_NE(r.output.find(report), std::string::npos) << report << "\n" << r.output;
    // The explanation on standard error names the file.
    EXPECT_NE(r.output.find(std::string(c.reader.dataFile) + " in "), std::string::npos)
        << r.output;
  } else {
    // Random data read in whatever way their fields lead to: a normal end, a stop, or a report.
    EXPECT_TRUE(r.exitStatus == 0 || r.exitStatus == 1 || r.exitStatus == 2) << r.exitStatus << "\n"
                                                                             << r.output;
  }
  if (r.exitStatus != 0) {
    EXPECT_EQ(readBytes(dir / c.reader.target), kPrevious);
  }
  EXPECT_EQ(listing(dir), before);
}

INSTANTIATE_TEST_SUITE_P(EveryReader, HostileDataFile, testing::ValuesIn(allCases()),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

// A complete run of a program whose transcript nobody reads any more.
struct ClosedCase {
  const char* program;
  std::vector<std::string> inputs;
  std::vector<std::string> answers;
  const char* target;
  int status;
  const char* newFile;  // the golden file that the target must equal, "" for the previous one
};

void PrintTo(const ClosedCase& c, std::ostream* os) { *os << c.program << " " << c.status; }

class ClosedTranscript : public testing::TestWithParam<ClosedCase> {};

// Standard output is a pipe whose reader has gone before the first line: the program is not ended
// by SIGPIPE (which would be status 141) but goes on without its transcript, writes its file and
// ends with the status the run has anyway; a run that ends with the fatal error report does so too.
TEST_P(ClosedTranscript, ProgramGoesOnAndWritesItsFile) {
  const ClosedCase& c = GetParam();
  testsupport::TempDir tmp;
  const fs::path dir = tmp.path() / "work";
  fs::create_directory(dir);
  for (const std::string& input : c.inputs)
    fs::copy_file(testsupport::golden("chain/" + input), dir / input);
  writeBytes(dir / c.target, kPrevious);

  ChildOptions options;
  options.outputReaderGone = true;
  options.killAfter = kHangGuard;
  const ChildResult r =
      testsupport::runChild(programPath(c.program), dir, testsupport::lines(c.answers), options);
  EXPECT_EQ(r.killedBy, 0) << r.output;
  EXPECT_EQ(r.exitStatus, c.status) << r.output;
  if (*c.newFile != '\0') {
    EXPECT_EQ(readBytes(dir / c.target),
              testsupport::goldenBytes(std::string("chain/") + c.newFile));
  } else {
    EXPECT_EQ(readBytes(dir / c.target), kPrevious);
  }
}

std::vector<std::string> withAnswer(std::vector<std::string> answers, std::size_t i,
                                    std::string a) {
  answers.at(i) = std::move(a);
  return answers;
}

INSTANTIATE_TEST_SUITE_P(
    EveryProgram, ClosedTranscript,
    testing::Values(
        ClosedCase{"segdata", {}, chainruns::kSegdata, "trub4.bas", 0, "trub4.bas"},
        ClosedCase{"segcurve", {"trub4.bas"}, chainruns::kSegcurve, "HPOT4.BAS", 0, "HPOT4.BAS"},
        ClosedCase{"segcurve",
                   {"trub4.bas"},
                   withAnswer(chainruns::kSegcurve, 0, "0"),
                   "HPOT4.BAS",
                   2,
                   ""},
        ClosedCase{"joincurve",
                   {"HPOT1.BAS", "HPOT2.BAS"},
                   chainruns::kJoinSegment,
                   "HPOT5.BAS",
                   0,
                   "HPOT5.BAS"},
        ClosedCase{"netcurve",
                   {"SOED1.BAS", "SOED2.BAS"},
                   chainruns::kNetcurve,
                   "HPTSUM.BAS",
                   0,
                   "HPTSUM.BAS"}));

}  // namespace

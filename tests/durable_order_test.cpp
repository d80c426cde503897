// The order in which the real programs make their output files durable, as strace records their
// system calls (the helper process that names and renames the files included): every file's data
// synced before any file is named or renamed into place, and the folder synced once after the last
// of them, with no other kind of sync. For one file (segdata's, new and replacing an old one) and
// for the twelve files of a calculation written as one batch (pipeline on the worked chain, new
// and replacing): one sync a file, one for the folder, and at most one helper process. A writer
// that synced its data after the rename would leave, after a power failure, a name holding an
// empty or torn file. Skipped where strace is missing or may not trace here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "chain_answers.h"
#include "testsupport/child_process.h"
#include "testsupport/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ChildOptions;
using testsupport::writeBytes;

// strace on the PATH, or "" where it is not installed.
std::string straceProgram() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const fs::path candidate = fs::path(dir) / "strace";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}

// The system calls that matter here, as the trace shows them, in the order they were made.
struct Call {
  enum Kind { kFileSync, kFolderSync, kOtherSync, kNaming, kProcess } kind;
  std::string name;  // kNaming: the name given (its last part)
};

// Reads strace's record (strace -f -y): syncs of the folder `folder` told from syncs of files,
// the names given by a successful link or rename, and the processes started.
std::vector<Call> callsOf(const std::string& trace, const fs::path& folder) {
  static const std::regex done(R"(^\d+\s+(\w+)\((.*)\)\s+=\s+(-?\d+))");
  static const std::regex started(R"(^\d+\s+(clone3?|fork|vfork)\()");
  static const std::regex syncedFd(R"(^\d+<(.*)>$)");
  static const std::regex lastQuoted(R"re("([^"]*)"[^"]*$)re");
  std::vector<Call> calls;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, started) && line.find("resumed>") == std::string::npos) {
      calls.push_back({Call::kProcess, m[1]});
      continue;
    }
    if (!std::regex_search(line, m, done) || m[3] != "0") continue;
    const std::string call = m[1];
    const std::string args = m[2];
    if (call == "fsync" || call == "fdatasync") {
      std::smatch fd;
      const bool isFolder = std::regex_match(args, fd, syncedFd) && fs::path(fd[1].str()) == folder;
      calls.push_back({isFolder ? Call::kFolderSync : Call::kFileSync, args});
    } else if (call == "syncfs" || call == "sync_file_range" || call == "sync") {
      calls.push_back({Call::kOtherSync, args});
    } else if (call == "linkat" || call == "link" || call.starts_with("rename")) {
      // The new name is the last quoted text of the call (before linkat's flags).
      std::smatch quoted;
      if (std::regex_search(args, quoted, lastQuoted))
        calls.push_back({Call::kNaming, fs::path(quoted[1].str()).filename().string()});
    }
  }
  return calls;
}

struct DurableWrite {
  const char* name;
  const char* program;  // "segdata" or "pipeline"
  bool replacing;       // every output file has an old version before the run
  std::vector<std::string> files;
  std::size_t helpers;  // the processes the program starts
};

void PrintTo(const DurableWrite& d, std::ostream* os) { *os << d.name; }

const std::vector<std::string> kChainFiles = {"trub1.bas", "trub2.bas", "trub3.bas", "trub4.bas",
                                              "HPOT1.BAS", "HPOT2.BAS", "HPOT3.BAS", "HPOT4.BAS",
                                              "HPOT5.BAS", "SOED1.BAS", "SOED2.BAS", "HPTSUM.BAS"};

class DurableOrder : public testing::TestWithParam<DurableWrite> {};

TEST_P(DurableOrder, DataSyncedThenNamedThenTheFolderSynced) {
  const DurableWrite& d = GetParam();
  const std::string strace = straceProgram();
  if (strace.empty()) GTEST_SKIP() << "strace is not installed (scripts/ensure-packages.sh)";
  std::string program;
  std::string input;
  if (std::string(d.program) == "segdata") {
    program = SUITE_SEGDATA;
    input = testsupport::lines(chainruns::kSegdata);
  } else {
#ifdef PIPELINE_PROGRAM
    program = PIPELINE_PROGRAM;
#else
    GTEST_SKIP() << "pipeline is not built (toml++ missing)";
#endif
  }
  const testsupport::TempDir tmp;
  const fs::path work = fs::canonical(tmp.path()) / "work";
  fs::create_directory(work);
  if (d.replacing)
    for (const std::string& file : d.files) writeBytes(work / file, "old " + file + "\r\n");
  const fs::path trace = tmp.path() / "trace";

  ChildOptions options;
  options.killAfter = std::chrono::seconds(60);
  // LeakSanitizer, which stops the program's threads by tracing them, cannot work under strace.
  const char* asan = std::getenv("ASAN_OPTIONS");
  options.environment = {"ASAN_OPTIONS=" + std::string(asan ? asan : "") +
                         (asan && *asan ? ":" : "") + "detect_leaks=0"};
  options.arguments = {"-f",
                       "-y",
                       "-qq",
                       "-o",
                       trace.string(),
                       "-e",
                       "trace=fsync,fdatasync,syncfs,sync_file_range,sync,link,linkat,rename,"
                       "renameat,renameat2,clone,clone3,fork,vfork",
                       program};
  if (std::string(d.program) == "pipeline")
    for (const char* arg : {"--quiet", "--out", work.c_str(), PIPELINE_EXAMPLES "/chain.toml"})
      options.arguments.push_back(arg);
  const testsupport::ChildResult r = testsupport::runChild(strace, work, input, options);
  if (r.exitStatus != 0 && (r.output.find("ptrace") != std::string::npos ||
                            r.output.find("PTRACE") != std::string::npos))
    GTEST_SKIP() << "strace may not trace here: " << r.output;
  ASSERT_EQ(r.exitStatus, 0) << r.output;
  const std::vector<Call> calls = callsOf(testsupport::readBytes(trace), work);

  std::size_t fileSyncs = 0, folderSyncs = 0, otherSyncs = 0, helpers = 0;
  std::size_t lastFileSync = 0, firstNaming = calls.size(), lastNaming = 0, folderSync = 0;
  std::set<std::string> named;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    switch (calls[i].kind) {
      case Call::kFileSync:
        ++fileSyncs;
        lastFileSync = i;
        break;
      case Call::kFolderSync:
        ++folderSyncs;
        folderSync = i;
        break;
      case Call::kOtherSync:
        ++otherSyncs;
        break;
      case Call::kNaming:
        firstNaming = std::min(firstNaming, i);
        lastNaming = i;
        named.insert(calls[i].name);
        break;
      case Call::kProcess:
        ++helpers;
        break;
    }
  }
  EXPECT_EQ(fileSyncs, d.files.size());
  EXPECT_EQ(folderSyncs, 1u);
  EXPECT_EQ(otherSyncs, 0u);
  EXPECT_EQ(helpers, d.helpers);
  ASSERT_LT(firstNaming, calls.size()) << "no file was named";
  EXPECT_LT(lastFileSync, firstNaming) << "a file's data was synced after a file was named";
  EXPECT_LT(lastNaming, folderSync) << "the folder was synced before the last file was named";
  // Every output file got its name, by a link straight at it or a rename over it.
  for (const std::string& file : d.files) EXPECT_TRUE(named.contains(file)) << file;
  for (const std::string& file : d.files)
    EXPECT_NE(testsupport::readBytes(work / file).substr(0, 4), "old ") << file;
}

const DurableWrite kDurableWrites[] = {
    {"OneFileNew", "segdata", false, {"trub4.bas"}, 0},
    {"OneFileReplaced", "segdata", true, {"trub4.bas"}, 1},
    {"BatchNew", "pipeline", false, kChainFiles, 1},
    {"BatchReplaced", "pipeline", true, kChainFiles, 1},
};

INSTANTIATE_TEST_SUITE_P(EachWay, DurableOrder, testing::ValuesIn(kDurableWrites),
                         [](const testing::TestParamInfo<DurableWrite>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

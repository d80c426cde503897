// The write batch: its files held (and readable) until the commit, then all in place, links and
// permission bits kept as a single writer keeps them; the last version of a file written twice;
// nothing left when the batch ends without a commit, whatever ends it; and a commit that stops at
// a file that cannot be put in place. (The order of the system calls, the one helper process and
// the syncs are tested through the real programs, tests/durable_order_test.cpp.)
#include "records/write_batch.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "records/record_file.h"
#include "records/whole_file.h"
#include "testsupport/faults.h"
#include "testsupport/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using console::FieldReader;
using console::WholeFileWriter;
using console::WriteBatch;
using testsupport::faultOf;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

// Everything in a folder, hidden names included, so that a leftover shows.
std::vector<std::string> folderEntries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

using Strings = std::vector<std::string>;

// Writes the bytes as one file of the batch.
void writeInto(WriteBatch& batch, const std::string& name, const std::string& bytes,
               WholeFileWriter::Pending pending = WholeFileWriter::Pending::kUnnamed) {
  WholeFileWriter out(name, &batch, pending);
  out.write(bytes);
  out.close();
}

// The texts of a file read field by field through the batch, up to its end.
std::string readThrough(const std::string& name, const WriteBatch& batch) {
  FieldReader in(name, &batch);
  std::string texts;
  try {
    for (;;) texts += in.text() + "|";
  } catch (const numbers::Fault& f) {
    EXPECT_EQ(f.code(), numbers::kInputPastEnd) << name;
  }
  return texts;
}

struct Commit {
  const char* name;
  void (*commit)(WriteBatch&);
};

void PrintTo(const Commit& c, std::ostream* os) { *os << c.name; }

class BatchCommit : public testing::TestWithParam<Commit> {};

// Until the commit every target holds its previous file and the folder shows nothing new, while the
// field reader given the batch reads the new files (one longer than the reader's chunk, read across
// its chunks at positions of its own) and without it the old ones; the commit puts all of them in
// place, a replaced file keeping its permission bits, a link staying a link to its replaced
// target, a new file getting 0666 less the mask; nothing else is left, and afterwards the batch
// holds nothing. Whether committed as the program does or from a signal handler.
TEST_P(BatchCommit, FilesHeldUntilTheCommitThenAllInPlace) {
  const TempDir dir;
  fs::create_directory("data");
  writeBytes("A.BAS", "\"old A\"\r\n");
  ::chmod("A.BAS", 0640);
  writeBytes("data/C.BAS", "\"old C\"\r\n");
  fs::create_symlink("data/C.BAS", "link.BAS");
  std::string big;
  for (int i = 0; i < 2000; ++i) big += "\"line " + std::to_string(i) + "\"\r\n";
  const Strings before = folderEntries(dir.path());
  const mode_t mask = ::umask(022);
  {
    WriteBatch batch;
    writeInto(batch, "A.BAS", "\"new A\"\r\n");
    writeInto(batch, "B.BAS", big);
    writeInto(batch, "link.BAS", "\"new C\"\r\n");
    EXPECT_EQ(batch.held(), (Strings{"A.BAS", "B.BAS", "link.BAS"}));
    EXPECT_TRUE(batch.holds("./B.BAS"));
    EXPECT_TRUE(batch.holds("data/C.BAS"));  // the file that link.BAS leads to
    EXPECT_FALSE(batch.holds("D.BAS"));

    EXPECT_EQ(folderEntries(dir.path()), before);
    EXPECT_EQ(folderEntries("data"), Strings{"C.BAS"});
    EXPECT_EQ(readBytes("A.BAS"), "\"old A\"\r\n");
    EXPECT_EQ(readThrough("A.BAS", batch), "new A|");
    EXPECT_EQ(readThrough("link.BAS", batch), "new C|");
    std::string bigTexts;
    for (int i = 0; i < 2000; ++i) bigTexts += "line " + std::to_string(i) + "|";
    EXPECT_EQ(readThrough("B.BAS", batch), bigTexts);
    EXPECT_EQ(FieldReader("A.BAS", nullptr).text(), "old A");

    GetParam().commit(batch);
    if (std::string(GetParam().name) == "Commit") {
      EXPECT_EQ(batch.held(), Strings{});
    }
  }
  ::umask(mask);
  EXPECT_EQ(readBytes("A.BAS"), "\"new A\"\r\n");
  EXPECT_EQ(readBytes("B.BAS"), big);
  EXPECT_EQ(readBytes("data/C.BAS"), "\"new C\"\r\n");
  EXPECT_TRUE(fs::is_symlink("link.BAS"));
  EXPECT_EQ(fs::status("A.BAS").permissions(), fs::perms(0640));
  EXPECT_EQ(fs::status("B.BAS").permissions(), fs::perms(0644));
  EXPECT_EQ(folderEntries(dir.path()), (Strings{"A.BAS", "B.BAS", "data", "link.BAS"}));
  EXPECT_EQ(folderEntries("data"), Strings{"C.BAS"});
}

const Commit kCommits[] = {
    {"Commit", [](WriteBatch& b) { b.commit(); }},
    {"CommitAtSignal", [](WriteBatch& b) { b.commitAtSignal(); }},
};

INSTANTIATE_TEST_SUITE_P(BothWays, BatchCommit, testing::ValuesIn(kCommits),
                         [](const testing::TestParamInfo<Commit>& info) {
                           return std::string(info.param.name);
                         });

// A file written again, under the same name or another that leads to it, replaces the one held:
// it is read as its last version, put in place in the order of its last writing, and ends as that
// version; the earlier version leaves nothing.
TEST(WriteBatch, FileWrittenTwiceEndsAsItsLastVersion) {
  const TempDir dir;
  WriteBatch batch;
  writeInto(batch, "SOED1.BAS", "\"first\"\r\n");
  writeInto(batch, "HPOT5.BAS", "\"curve\"\r\n");
  writeInto(batch, "./SOED1.BAS", "\"second\"\r\n");
  EXPECT_EQ(batch.held(), (Strings{"HPOT5.BAS", "./SOED1.BAS"}));
  EXPECT_EQ(readThrough("SOED1.BAS", batch), "second|");
  batch.commit();
  EXPECT_EQ(readBytes("SOED1.BAS"), "\"second\"\r\n");
  EXPECT_EQ(folderEntries(dir.path()), (Strings{"HPOT5.BAS", "SOED1.BAS"}));
}

struct EndWithoutCommit {
  const char* name;
  void (*end)(std::function<void(WriteBatch&)> write);
};

void PrintTo(const EndWithoutCommit& e, std::ostream* os) { *os << e.name; }

class BatchEndingWithoutCommit : public testing::TestWithParam<EndWithoutCommit> {};

// A batch that ends without its commit leaves every target as it was and no file of its own,
// whether it is dropped, destroyed, or its program killed outright (SIGKILL): its unnamed files
// vanish with it.
TEST_P(BatchEndingWithoutCommit, LeavesEveryTargetAsItWas) {
  const TempDir dir;
  writeBytes("trub1.bas", "old\r\n");
  GetParam().end([](WriteBatch& batch) {
    writeInto(batch, "trub1.bas", "new\r\n");
    writeInto(batch, "HPOT1.BAS", "new\r\n");
  });
  EXPECT_EQ(readBytes("trub1.bas"), "old\r\n");
  EXPECT_EQ(folderEntries(dir.path()), Strings{"trub1.bas"});
}

const EndWithoutCommit kEndings[] = {
    {"Dropped",
     [](std::function<void(WriteBatch&)> write) {
       WriteBatch batch;
       write(batch);
       batch.discard();
       batch.commit();  // nothing left to put in place
     }},
    {"Destroyed",
     [](std::function<void(WriteBatch&)> write) {
       WriteBatch batch;
       write(batch);
     }},
    {"Killed",
     [](std::function<void(WriteBatch&)> write) {
       const pid_t child = ::fork();
       if (child == 0) {
         WriteBatch batch;
         write(batch);
         ::raise(SIGKILL);
         ::_exit(0);
       }
       int status = 0;
       ASSERT_EQ(::waitpid(child, &status, 0), child);
       ASSERT_TRUE(WIFSIGNALED(status));
       EXPECT_EQ(WTERMSIG(status), SIGKILL);
     }},
};

INSTANTIATE_TEST_SUITE_P(EachEnding, BatchEndingWithoutCommit, testing::ValuesIn(kEndings),
                         [](const testing::TestParamInfo<EndWithoutCommit>& info) {
                           return std::string(info.param.name);
                         });

// Where the file system has no unnamed files, each file is held under its one hidden name beside
// its target, read from there, renamed over the target at the commit and removed when the batch is
// dropped.
TEST(WriteBatch, NamedFilesWhereTheFileSystemHasNoUnnamedOnes) {
  const TempDir dir;
  writeBytes("HPOT1.BAS", "old\r\n");
  WriteBatch batch;
  writeInto(batch, "HPOT1.BAS", "\"new 1\"\r\n", WholeFileWriter::Pending::kNamed);
  writeInto(batch, "HPOT2.BAS", "\"new 2\"\r\n", WholeFileWriter::Pending::kNamed);
  const Strings held = folderEntries(dir.path());
  ASSERT_EQ(held.size(), 3u);
  EXPECT_TRUE(held[0].starts_with(".HPOT1.BAS.")) << held[0];
  EXPECT_TRUE(held[1].starts_with(".HPOT2.BAS.")) << held[1];
  EXPECT_EQ(readThrough("HPOT1.BAS", batch), "new 1|");
  EXPECT_EQ(readBytes("HPOT1.BAS"), "old\r\n");
  batch.commit();
  EXPECT_EQ(readBytes("HPOT1.BAS"), "\"new 1\"\r\n");
  EXPECT_EQ(folderEntries(dir.path()), (Strings{"HPOT1.BAS", "HPOT2.BAS"}));

  writeInto(batch, "HPOT1.BAS", "newer\r\n", WholeFileWriter::Pending::kNamed);
  batch.discard();
  EXPECT_EQ(readBytes("HPOT1.BAS"), "\"new 1\"\r\n");
  EXPECT_EQ(folderEntries(dir.path()), (Strings{"HPOT1.BAS", "HPOT2.BAS"}));
}

// A file that cannot be put in place at the commit (a folder has come to stand at its name) is
// code 61 naming it as its writer was given it: the files before it are in place, it and the
// files after it keep their previous versions, no hidden file is left and the batch is empty.
TEST(WriteBatch, CommitStopsAtTheFirstFileThatCannotBePlaced) {
  const TempDir dir;
  writeBytes("SOED2.BAS", "old\r\n");
  WriteBatch batch;
  writeInto(batch, "SOED1.BAS", "new 1\r\n");
  writeInto(batch, "./HPOT3.BAS", "new 3\r\n");
  writeInto(batch, "SOED2.BAS", "new 2\r\n");
  fs::create_directory("HPOT3.BAS");
  writeBytes("HPOT3.BAS/inside", "");
  const numbers::Fault f = faultOf([&] { batch.commit(); });
  EXPECT_EQ(f.code(), numbers::kDiskFull);
  EXPECT_EQ(f.file(), "./HPOT3.BAS");
  EXPECT_EQ(readBytes("SOED1.BAS"), "new 1\r\n");
  EXPECT_EQ(readBytes("SOED2.BAS"), "old\r\n");
  EXPECT_EQ(folderEntries(dir.path()), (Strings{"HPOT3.BAS", "SOED1.BAS", "SOED2.BAS"}));
  EXPECT_EQ(batch.held(), Strings{});
}

}  // namespace

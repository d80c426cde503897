// The whole-file writer on its own, as the chart's picture uses it: the bytes exactly as given, the
// previous file kept until the new one is complete, and an output that leads to one of the
// program's inputs refused before anything is touched, by whatever name it is reached. (The
// replace itself, links, permission bits, kills and leftovers are the record files' tests.)
#include "records/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "records/record_file.h"
#include "testsupport/faults.h"
#include "testsupport/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using console::FileIdentity;
using console::KeptFile;
using testsupport::faultOf;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

std::vector<std::string> folderEntries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

FileIdentity identityOf(const std::string& name) {
  struct stat st {};
  EXPECT_EQ(::stat(name.c_str(), &st), 0) << name;
  return {st.st_dev, st.st_ino};
}

// Any bytes (LF line ends, a NUL, UTF-8, more than the writer holds in memory) arrive exactly, and
// the folder holds the target alone.
TEST(WholeFile, BytesArriveExactly) {
  TempDir dir;
  writeBytes("A.SVG", "old");
  std::string bytes = "<svg>\n\xd0\xa0\xd0\xb0";
  bytes.push_back('\0');
  bytes += std::string(200000, 'x') + "\n";
  console::writeWholeFile("A.SVG", bytes);
  EXPECT_EQ(readBytes("A.SVG"), bytes);
  EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"A.SVG"});
}

// The reader's identity is that of the file it opened; an output name that leads to a kept input
// (the same name, another spelling of it, a symbolic link, a hard link) is code 75 naming the
// input, and the input stays as it was with nothing beside it; another file of the same name
// elsewhere is written.
TEST(WholeFile, OutputLeadingToAnInputIsRefused) {
  TempDir dir;
  fs::create_directory("sub");
  writeBytes("HPTSUM.BAS", "curve\r\n");
  writeBytes("sub/HPTSUM.BAS", "other\r\n");
  fs::create_symlink("HPTSUM.BAS", "link.svg");
  ASSERT_EQ(::link("HPTSUM.BAS", "hard.svg"), 0);
  const console::FieldReader reader("HPTSUM.BAS");
  EXPECT_EQ(reader.identity(), identityOf("HPTSUM.BAS"));
  const KeptFile kept[] = {{reader.identity(), "HPTSUM.BAS"}};
  const std::vector<std::string> before = folderEntries(dir.path());
  for (const char* name :
       {"HPTSUM.BAS", "./HPTSUM.BAS", "sub/../HPTSUM.BAS", "link.svg", "hard.svg"}) {
    const numbers::Fault f = faultOf([&] { console::writeWholeFile(name, "<svg/>\n", kept); });
    EXPECT_EQ(f.code(), numbers::kFileAccess) << name;
    EXPECT_EQ(f.file(), name);
    EXPECT_EQ(f.detail(), "the name leads to the input file HPTSUM.BAS, which is kept as it is");
  }
  EXPECT_EQ(readBytes("HPTSUM.BAS"), "curve\r\n");
  EXPECT_EQ(folderEntries(dir.path()), before);
  console::writeWholeFile("sub/HPTSUM.BAS", "<svg/>\n", kept);
  EXPECT_EQ(readBytes("sub/HPTSUM.BAS"), "<svg/>\n");
}

}  // namespace

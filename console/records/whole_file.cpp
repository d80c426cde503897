// The whole-file writer of the programs' output files: the bytes written to a file of their own
// beside the target and put in its place only when complete and durable (on its own, or with the
// other files of a write batch), and the identity of a file by its device and inode.
#include "records/whole_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include "placing.h"
#include "records/write_batch.h"

namespace console {

namespace {

using placing::fileFault;
using placing::splitName;
using placing::systemError;
using placing::writeAll;

constexpr std::size_t kFlushAt = 1 << 16;

// The permissions a newly created file gets: 0666 less the process's file mode mask.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// What stands at a name that a data file cannot replace.
const char* notReplaceable(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder of that name exists";
  if (S_ISFIFO(mode)) return "a FIFO of that name exists: only a regular file is replaced";
  if (S_ISCHR(mode) || S_ISBLK(mode))
    return "a device of that name exists: only a regular file is replaced";
  if (S_ISSOCK(mode)) return "a socket of that name exists: only a regular file is replaced";
  return nullptr;
}

// How long a hidden file of a writer must have stood unchanged before another writer of the same
// target takes it for the leftover of a program killed while it named its file, and removes it.
// A live writer's hidden file exists only for a moment, right after its last write.
constexpr time_t kLeftoverAgeSeconds = 60;

// Whether name is a hidden name of the file base (".<base>." and six letters or digits).
bool isHiddenNameOf(const std::string& name, const std::string& base) {
  if (name.size() != base.size() + 8 || name[0] != '.' || name.compare(1, base.size(), base) != 0 ||
      name[base.size() + 1] != '.')
    return false;
  for (std::size_t i = base.size() + 2; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

// Removes the hidden files of path that an earlier writer left when it was killed between naming
// its complete file and renaming it over the target: regular files of this user, unchanged for
// kLeftoverAgeSeconds. Nothing else in the folder is touched, and a failure changes nothing.
void removeLeftovers(const std::string& path) {
  const auto [dir, base] = splitName(path);
  DIR* folder = ::opendir(dir.c_str());
  if (folder == nullptr) return;
  const time_t now = ::time(nullptr);
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    if (!isHiddenNameOf(name, base)) continue;
    struct stat st {};
    if (::fstatat(::dirfd(folder), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1 ||
        now - st.st_mtime < kLeftoverAgeSeconds)
      continue;
    ::unlinkat(::dirfd(folder), name.c_str(), 0);
  }
  ::closedir(folder);
}

}  // namespace

WholeFileWriter::WholeFileWriter(const std::string& fileName, Pending pending,
                                 std::span<const KeptFile> kept)
    : target_(fileName) {
  if (splitName(fileName).second.empty()) fileFault(numbers::kFileAccess, fileName, "no file name");
  path_ = placing::finalTarget(fileName);
  struct stat st {};
  if (::stat(path_.c_str(), &st) == 0) {
    if (const char* why = notReplaceable(st.st_mode))
      fileFault(numbers::kFileAccess, fileName, why);
    // An input of the program is never replaced by one of its outputs, whatever name leads to it.
    for (const KeptFile& input : kept)
      if (input.identity == FileIdentity{st.st_dev, st.st_ino})
        fileFault(numbers::kFileAccess, fileName,
                  "the name leads to the input file " + input.name + ", which is kept as it is");
    // An existing file that may not be written cannot be emptied: the open fails, as it would
    // when writing the file in place.
    if (::access(path_.c_str(), W_OK) != 0)
      fileFault(numbers::kFileAccess, fileName, systemError(errno));
    replacing_ = true;
    mode_ = st.st_mode & 0777;
  } else {
    mode_ = newFileMode();
  }
  removeLeftovers(path_);
  const std::string dir = splitName(path_).first;
  if (pending == Pending::kUnnamed) {
    // Read access as well: where the file cannot be named at the end, it is copied into a named
    // one.
    fd_ = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ >= 0) return;
  }
  std::string pattern = dir + "/." + splitName(path_).second + ".XXXXXX";
  fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) fileFault(numbers::kFileAccess, fileName, systemError(errno));
  temp_ = std::move(pattern);
}

WholeFileWriter::WholeFileWriter(const std::string& fileName, WriteBatch* batch, Pending pending,
                                 std::span<const KeptFile> kept)
    : WholeFileWriter(fileName, pending, kept) {
  batch_ = batch;
}

WholeFileWriter::~WholeFileWriter() { discard(); }

void WholeFileWriter::discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
  }
  temp_.clear();
  buffer_.clear();
}

void WholeFileWriter::fail(int code) {
  const int err = errno;
  discard();
  fileFault(code, target_, systemError(err));
}

void WholeFileWriter::write(std::string_view bytes) {
  if (fd_ < 0) fileFault(numbers::kBadFileNumber, target_, "the file is not open");
  buffer_.append(bytes);
  if (buffer_.size() >= kFlushAt) {
    if (!writeAll(fd_, buffer_)) fail(numbers::kDiskFull);
    buffer_.clear();
  }
}

void WholeFileWriter::copyIntoNamedFile() {
  std::string named;
  const int copy = placing::copyIntoHiddenFile(fd_, path_, mode_, named);
  if (copy < 0) fail(numbers::kDiskFull);
  ::close(std::exchange(fd_, copy));
  temp_ = std::move(named);
}

void WholeFileWriter::nameUnnamedFile() {
  // A new file takes its name in one step, so that nothing else is ever seen at the name. When a
  // file has appeared there meanwhile, it is replaced like any other.
  if (!replacing_) {
    if (placing::linkUnnamed(fd_, path_)) return;
    if (errno != EEXIST) return copyIntoNamedFile();  // no way to name it here (no /proc)
  }
  std::vector<std::string> hidden;
  for (int i = 0; i < placing::kHiddenNamesTried; ++i) hidden.push_back(placing::hiddenName(path_));
  std::vector<const char*> names;
  for (const std::string& h : hidden) names.push_back(h.c_str());
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  const placing::FileToPlace file{fd_,          self.c_str(),  nullptr, names.data(),
                                  names.size(), path_.c_str(), false};
  placing::Placing job;
  job.files = &file;
  job.count = 1;
  std::vector<char> stack(placing::kHelperStack);
  if (!placing::placeInHelper(job, stack.data(), stack.size())) {
    // No process of its own: named here, and renamed by close().
    for (const std::string& name : hidden) {
      if (placing::linkUnnamed(fd_, name)) {
        temp_ = name;
        return;
      }
      if (errno != EEXIST) return copyIntoNamedFile();
    }
    fail(numbers::kDiskFull);
  }
  if (job.placed == 1) {
    replaced_ = true;
    return;
  }
  if (job.error == placing::kCannotName) return copyIntoNamedFile();
  errno = job.error == placing::kNoFreeName ? EEXIST : job.error;
  fail(numbers::kDiskFull);
}

void WholeFileWriter::close() {
  if (fd_ < 0) return;
  if (!writeAll(fd_, buffer_)) fail(numbers::kDiskFull);
  buffer_.clear();
  if (::fchmod(fd_, mode_) != 0) fail(numbers::kDiskFull);
  if (batch_ != nullptr) {
    // The batch syncs and places the file with the others; it owns the file from here on.
    batch_->add(target_, path_, std::exchange(temp_, {}), replacing_, mode_,
                std::exchange(fd_, -1));
    return;
  }
  if (::fsync(fd_) != 0) fail(numbers::kDiskFull);
  if (temp_.empty()) nameUnnamedFile();
  // A named file (no unnamed files here, or no process for the rename) is renamed at once: a
  // program killed between its naming and this rename leaves it under its hidden name.
  if (!replaced_ && !temp_.empty() && ::rename(temp_.c_str(), path_.c_str()) != 0)
    fail(numbers::kDiskFull);
  temp_.clear();
  // The data were synced above: what close() could still report is of no consequence here.
  ::close(std::exchange(fd_, -1));
  // Make the new directory entry durable too; a folder that cannot be synced changes nothing.
  const int dirFd = ::open(splitName(path_).first.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

void writeWholeFile(const std::string& fileName, std::string_view bytes,
                    std::span<const KeptFile> kept) {
  WholeFileWriter out(fileName, WholeFileWriter::Pending::kUnnamed, kept);
  out.write(bytes);
  out.close();
}

void writeWholeFile(const std::string& fileName, std::string_view bytes, WriteBatch& batch,
                    std::span<const KeptFile> kept) {
  WholeFileWriter out(fileName, &batch, WholeFileWriter::Pending::kUnnamed, kept);
  out.write(bytes);
  out.close();
}

}  // namespace console

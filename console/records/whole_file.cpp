// The whole-file writer of the programs' output files: the bytes written to a file of their own
// beside the target and put in its place only when complete and durable, and the identity of a
// file by its device and inode.
#include "records/whole_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace console {

namespace {

constexpr std::size_t kFlushAt = 1 << 16;
constexpr std::size_t kCopyChunk = 1 << 16;  // an unnamed file copied into a named one
constexpr int kHiddenNamesTried = 16;        // hidden names tried before the name is given up

// The folder part of a file name ("." for a bare name) and the name part.
std::pair<std::string, std::string> splitName(const std::string& fileName) {
  const std::size_t slash = fileName.rfind('/');
  if (slash == std::string::npos) return {".", fileName};
  return {slash == 0 ? std::string(1, '/') : fileName.substr(0, slash), fileName.substr(slash + 1)};
}

// The permissions a newly created file gets: 0666 less the process's file mode mask.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Writes all of bytes to fd; false on any failure (a full disk, a file too large, an I/O error).
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Raises the fault of a file: its code, what the system said, and the file's name.
[[noreturn]] void fileFault(int code, const std::string& fileName, std::string detail = {}) {
  numbers::Fault fault(code, numbers::currentSite(), std::move(detail));
  fault.setFile(fileName);
  throw fault;
}

std::string systemError(int err) { return std::strerror(err); }

}  // namespace

namespace {

// The longest chain of symbolic links followed to a target, as the system itself allows.
constexpr int kMaxLinks = 40;

// What stands at a name that a data file cannot replace.
const char* notReplaceable(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder of that name exists";
  if (S_ISFIFO(mode)) return "a FIFO of that name exists: only a regular file is replaced";
  if (S_ISCHR(mode) || S_ISBLK(mode))
    return "a device of that name exists: only a regular file is replaced";
  if (S_ISSOCK(mode)) return "a socket of that name exists: only a regular file is replaced";
  return nullptr;
}

// The file that writing fileName replaces: fileName itself, or the final target of the symbolic
// links starting there (a relative link read from the folder of the link). A loop of links is
// code 75 naming fileName.
std::string finalTarget(const std::string& fileName) {
  std::string path = fileName;
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    if (hops == kMaxLinks) fileFault(numbers::kFileAccess, fileName, "a loop of symbolic links");
    std::string link(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 4096, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n < 0) fileFault(numbers::kFileAccess, fileName, systemError(errno));
    link.resize(static_cast<std::size_t>(n));
    if (link.empty()) fileFault(numbers::kFileAccess, fileName, "an empty symbolic link");
    path = link.front() == '/' ? link : splitName(path).first + "/" + link;
  }
}

// A hidden name beside a file that nothing stands at yet: ".<name>.XXXXXX" with six letters or
// digits, different on each call.
std::string hiddenName(const std::string& path) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static unsigned long long state = 0;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  state = state * 6364136223846793005ULL + 1442695040888963407ULL +
          static_cast<unsigned long long>(now.tv_nsec) +
          static_cast<unsigned long long>(::getpid());
  const auto [dir, name] = splitName(path);
  std::string hidden = dir + "/." + name + ".";
  unsigned long long bits = state;
  for (int i = 0; i < 6; ++i) {
    hidden += kLetters[bits % (sizeof kLetters - 1)];
    bits /= sizeof kLetters - 1;
  }
  return hidden;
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

// Gives the unnamed file fd the name: by the descriptor itself where the process may (the
// superuser), else through its entry in /proc. False, with errno set, when neither works.
bool linkUnnamed(int fd, const std::string& name) {
  if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return true;
  if (errno == EEXIST) return false;
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// The exit statuses of the process that names a file and renames it over its target, beside 0 for
// done and an errno value for a failed rename.
constexpr int kHelperCannotName = 250;           // neither way of naming an unnamed file works here
constexpr int kHelperNoFreeName = 251;           // every hidden name tried was taken
constexpr std::size_t kHelperStack = 64 * 1024;  // the helper's stack: a few system calls deep

// What the helper process is given: everything made before it starts, so that it does nothing
// but system calls.
struct RenameJob {
  int fd;
  const char* self;  // "/proc/self/fd/<fd>", the other way of naming the unnamed file
  const char* const* hidden;
  std::size_t count;
  const char* path;
};

// The helper: names the file under the first free hidden name and renames it over the path. It
// runs on a stack of its own in the writer's memory while the writer waits (no copy of the
// program's memory is made, which keeps the start of the process cheap), so it touches nothing
// but its job and its own locals.
#if defined(__clang__) || defined(__GNUC__)
__attribute__((no_sanitize("address")))
#endif
int renameJob(void* arg) {
  const RenameJob& job = *static_cast<const RenameJob*>(arg);
  ::setpgid(0, 0);
  for (std::size_t i = 0; i < job.count; ++i) {
    const char* name = job.hidden[i];
    if (::linkat(job.fd, "", AT_FDCWD, name, AT_EMPTY_PATH) != 0) {
      if (errno == EEXIST) continue;
      if (::linkat(AT_FDCWD, job.self, AT_FDCWD, name, AT_SYMLINK_FOLLOW) != 0) {
        if (errno == EEXIST) continue;
        return kHelperCannotName;
      }
    }
    if (::rename(name, job.path) == 0) return 0;
    const int err = errno;
    ::unlink(name);
    return err > 0 && err < kHelperCannotName ? err : EIO;
  }
  return kHelperNoFreeName;
}

// Names the complete unnamed file fd under the first free one of the hidden names and renames it
// over path, in a process of its own in a process group of its own: a kill of the program (or of
// its process group) at any moment then leaves either the previous file or the new one at path,
// never the new one under its hidden name, because the naming and the rename are done together by
// a process that the kill does not reach. The program waits for it. Returns 0 when done, an errno
// value when the rename failed, kHelperCannotName or kHelperNoFreeName; -1 when no process could be
// started (the caller then does the same itself).
int renameInHelper(int fd, const std::vector<std::string>& hidden, const std::string& path) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  std::vector<const char*> names;
  for (const std::string& h : hidden) names.push_back(h.c_str());
  const RenameJob job{fd, self.c_str(), names.data(), names.size(), path.c_str()};
  // The helper shares the program's memory and the program stands still until it has ended.
  std::vector<char> stack(kHelperStack);
  const pid_t pid = ::clone(renameJob, stack.data() + stack.size(),
                            CLONE_VM | CLONE_VFORK | SIGCHLD, const_cast<RenameJob*>(&job));
  if (pid < 0) return -1;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return EIO;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : EIO;
}

}  // namespace

WholeFileWriter::WholeFileWriter(const std::string& fileName, Pending pending,
                                 std::span<const KeptFile> kept)
    : target_(fileName) {
  if (splitName(fileName).second.empty()) fileFault(numbers::kFileAccess, fileName, "no file name");
  path_ = finalTarget(fileName);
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
  std::string pattern = splitName(path_).first + "/." + splitName(path_).second + ".XXXXXX";
  const int named = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (named < 0) fail(numbers::kFileAccess);
  const int unnamed = std::exchange(fd_, named);
  temp_ = std::move(pattern);
  char chunk[kCopyChunk];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(unnamed, chunk, sizeof chunk, at);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) break;
    if (n < 0 || !writeAll(fd_, std::string_view(chunk, static_cast<std::size_t>(n)))) {
      const int err = errno;
      ::close(unnamed);
      errno = err;
      fail(numbers::kDiskFull);
    }
    at += n;
  }
  ::close(unnamed);
  if (::fchmod(fd_, mode_) != 0 || ::fsync(fd_) != 0) fail(numbers::kDiskFull);
}

void WholeFileWriter::nameUnnamedFile() {
  // A new file takes its name in one step, so that nothing else is ever seen at the name. When a
  // file has appeared there meanwhile, it is replaced like any other.
  if (!replacing_) {
    if (linkUnnamed(fd_, path_)) return;
    if (errno != EEXIST) return copyIntoNamedFile();  // no way to name it here (no /proc)
  }
  std::vector<std::string> hidden;
  for (int i = 0; i < kHiddenNamesTried; ++i) hidden.push_back(hiddenName(path_));
  switch (const int result = renameInHelper(fd_, hidden, path_)) {
    case 0:
      replaced_ = true;
      return;
    case -1:
      break;  // no process of its own: named and renamed here
    case kHelperCannotName:
      return copyIntoNamedFile();
    case kHelperNoFreeName:
      errno = EEXIST;
      fail(numbers::kDiskFull);
    default:
      errno = result;
      fail(numbers::kDiskFull);
  }
  for (const std::string& name : hidden) {
    if (linkUnnamed(fd_, name)) {
      temp_ = name;
      return;
    }
    if (errno != EEXIST) return copyIntoNamedFile();
  }
  fail(numbers::kDiskFull);
}

void WholeFileWriter::close() {
  if (fd_ < 0) return;
  if (!writeAll(fd_, buffer_)) fail(numbers::kDiskFull);
  buffer_.clear();
  if (::fchmod(fd_, mode_) != 0) fail(numbers::kDiskFull);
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

}  // namespace console

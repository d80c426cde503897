// Putting complete output files in place: the names beside a target, the links followed to it, and
// the helper process that names each file and renames it over its target.
#include "placing.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "numbers/fault.h"

namespace console::placing {

namespace {

constexpr std::size_t kCopyChunk = 1 << 16;  // an unnamed file copied into a named one

// The longest chain of symbolic links followed to a target, as the system itself allows.
constexpr int kMaxLinks = 40;

}  // namespace

std::pair<std::string, std::string> splitName(const std::string& fileName) {
  const std::size_t slash = fileName.rfind('/');
  if (slash == std::string::npos) return {".", fileName};
  return {slash == 0 ? std::string(1, '/') : fileName.substr(0, slash), fileName.substr(slash + 1)};
}

void fileFault(int code, const std::string& fileName, std::string detail) {
  numbers::Fault fault(code, numbers::currentSite(), std::move(detail));
  fault.setFile(fileName);
  throw fault;
}

std::string systemError(int err) { return std::strerror(err); }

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

int copyIntoHiddenFile(int unnamed, const std::string& path, mode_t mode, std::string& named) {
  std::string pattern = splitName(path).first + "/." + splitName(path).second + ".XXXXXX";
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  const auto failed = [&] {
    const int err = errno;
    ::close(fd);
    ::unlink(pattern.c_str());
    errno = err;
    return -1;
  };
  char chunk[kCopyChunk];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(unnamed, chunk, sizeof chunk, at);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) break;
    if (n < 0 || !writeAll(fd, std::string_view(chunk, static_cast<std::size_t>(n))))
      return failed();
    at += n;
  }
  if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) return failed();
  named = std::move(pattern);
  return fd;
}

bool linkUnnamed(int fd, const std::string& name) {
  if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return true;
  if (errno == EEXIST) return false;
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

namespace {

// The functions below run in the helper, on a stack of their own in the program's memory while the
// program waits (no copy of the program's memory is made, which keeps the start of the process
// cheap): they touch nothing but their file list and their own locals, and are not instrumented
// by AddressSanitizer, whose checks do not know that stack.
#if defined(__clang__) || defined(__GNUC__)
#define PLACING_UNINSTRUMENTED __attribute__((no_sanitize("address")))
#else
#define PLACING_UNINSTRUMENTED
#endif

// Gives the unnamed file its name, as linkUnnamed does with the texts made beforehand: 0, EEXIST
// when the name is taken, kCannotName when neither way works here.
PLACING_UNINSTRUMENTED int linkAt(const FileToPlace& file, const char* name) {
  if (::linkat(file.fd, "", AT_FDCWD, name, AT_EMPTY_PATH) == 0) return 0;
  if (errno == EEXIST) return EEXIST;
  if (::linkat(AT_FDCWD, file.self, AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0) return 0;
  return errno == EEXIST ? EEXIST : kCannotName;
}

// Puts one file at its target: 0, or why not (an errno value of the rename, kCannotName,
// kNoFreeName). A hidden name whose rename failed is removed again.
PLACING_UNINSTRUMENTED int placeOne(const FileToPlace& file) {
  if (file.named != nullptr) {
    if (::rename(file.named, file.path) == 0) return 0;
    return errno > 0 && errno < kCannotName ? errno : EIO;
  }
  if (file.linkAtPath) {
    // A new file takes its name in one step, so that nothing else is ever seen at the name. When
    // a file has appeared there meanwhile, it is replaced like any other.
    const int linked = linkAt(file, file.path);
    if (linked != EEXIST) return linked;
  }
  for (std::size_t i = 0; i < file.hiddenCount; ++i) {
    const char* name = file.hidden[i];
    const int linked = linkAt(file, name);
    if (linked == EEXIST) continue;
    if (linked != 0) return linked;
    if (::rename(name, file.path) == 0) return 0;
    const int err = errno;
    ::unlink(name);
    return err > 0 && err < kCannotName ? err : EIO;
  }
  return kNoFreeName;
}

PLACING_UNINSTRUMENTED void placeAll(Placing& placing) {
  for (; placing.placed < placing.count; ++placing.placed) {
    const int result = placeOne(placing.files[placing.placed]);
    if (result != 0) {
      placing.error = result;
      return;
    }
  }
}

PLACING_UNINSTRUMENTED int helperMain(void* arg) {
  ::setpgid(0, 0);
  placeAll(*static_cast<Placing*>(arg));
  return 0;
}

}  // namespace

bool placeInHelper(Placing& placing, char* stack, std::size_t stackSize) {
  // The helper shares the program's memory and the program stands still until it has ended.
  const pid_t pid =
      ::clone(helperMain, stack + stackSize, CLONE_VM | CLONE_VFORK | SIGCHLD, &placing);
  if (pid < 0) return false;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) break;
  }
  // A helper that did not end by itself (nothing here kills it) leaves its file unplaced.
  if ((!WIFEXITED(status) || WEXITSTATUS(status) != 0) && placing.error == 0 &&
      placing.placed < placing.count)
    placing.error = EIO;
  return true;
}

void placeHere(Placing& placing) { placeAll(placing); }

}  // namespace console::placing

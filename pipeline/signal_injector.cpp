// A signal injector for the real program pipeline, loaded into it with LD_PRELOAD by its tests: it
// sends the program a signal at an exact moment of its run, with no clock involved. The
// environment says when and which:
//   SIGNAL_AT=read   at the first read of the description (a regular file named *.toml)
//   SIGNAL_AT=write  at the first write into a regular file (the first data file, by the record
//                    writer, before its first byte)
//   SIGNAL_AT=held   at the first positioned read (pread) of a regular file: a step reading a data
//                    file that an earlier step of the calculation wrote (segcurve's trub1.bas)
//   SIGNAL_NUMBER    the signal (15 for SIGTERM, 9 for SIGKILL, ...)
// The signal is raised inside that read() or write(), before the bytes move: a signal let
// through ends the program right there, one held back is delivered when it is let through again.
#include <dlfcn.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using ReadFunction = ssize_t (*)(int, void*, size_t);
using WriteFunction = ssize_t (*)(int, const void*, size_t);
using PreadFunction = ssize_t (*)(int, void*, size_t, off_t);

// The moment asked for ("read" or "write"), "" once the signal has been raised.
const char* moment() {
  const char* at = std::getenv("SIGNAL_AT");
  return at != nullptr ? at : "";
}

void raiseNow() {
  static bool raised = false;
  if (raised) return;
  raised = true;
  const char* number = std::getenv("SIGNAL_NUMBER");
  ::unsetenv("SIGNAL_AT");
  ::raise(number != nullptr ? std::atoi(number) : SIGTERM);
}

bool isRegularFile(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// The name that the descriptor was opened by ("" where it has none).
std::string nameOf(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char name[4096];
  const ssize_t n = ::readlink(link, name, sizeof name - 1);
  return n > 0 ? std::string(name, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t size) {
  static const auto real = reinterpret_cast<ReadFunction>(::dlsym(RTLD_NEXT, "read"));
  if (std::strcmp(moment(), "read") == 0 && isRegularFile(fd) && nameOf(fd).ends_with(".toml"))
    raiseNow();
  return real(fd, buffer, size);
}

extern "C" ssize_t write(int fd, const void* buffer, size_t size) {
  static const auto real = reinterpret_cast<WriteFunction>(::dlsym(RTLD_NEXT, "write"));
  if (std::strcmp(moment(), "write") == 0 && isRegularFile(fd)) raiseNow();
  return real(fd, buffer, size);
}

extern "C" ssize_t pread(int fd, void* buffer, size_t size, off_t offset) {
  static const auto real = reinterpret_cast<PreadFunction>(::dlsym(RTLD_NEXT, "pread"));
  if (std::strcmp(moment(), "held") == 0 && isRegularFile(fd)) raiseNow();
  return real(fd, buffer, size, offset);
}

// A pause recorder for the real programs, loaded into them with LD_PRELOAD by the tests of the
// waits: every reading of the clocks comes from a virtual clock, and every sleep moves that clock
// on by the length asked for, at once, and notes the length in the file that the environment
// variable PAUSE_RECORD names ("pause NANOSECONDS" a line, after a first line "loaded"). A program
// thus runs through all its pauses without waiting, and the test reads which pauses it asked for.
#include <fcntl.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The time that the virtual clock has moved on since the program started, in nanoseconds.
std::atomic<long long> gElapsedNs{0};

constexpr long long kBillion = 1000000000LL;

// Appends one line to the record; the record is opened for every line, so that nothing is lost
// however the program ends.
void note(const char* line) {
  const char* path = std::getenv("PAUSE_RECORD");
  if (path == nullptr || *path == '\0') return;
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const std::size_t length = std::strlen(line);
  [[maybe_unused]] const ssize_t written = ::write(fd, line, length);
  ::close(fd);
}

// A pause of the given length: noted, and the clock moved on (by a microsecond at least, as a
// real sleep takes some time however short it is asked to be).
void pause(long long ns) {
  if (ns < 0) ns = 0;
  char line[64];
  std::snprintf(line, sizeof line, "pause %lld\n", ns);
  note(line);
  gElapsedNs += ns < 1000 ? 1000 : ns;
}

long long nsOf(const timespec& t) { return t.tv_sec * kBillion + t.tv_nsec; }

// The clocks that count time passing; the others (a process's own time) are left to the system.
bool virtualised(clockid_t id) {
  switch (id) {
    case CLOCK_REALTIME:
    case CLOCK_MONOTONIC:
    case CLOCK_MONOTONIC_RAW:
    case CLOCK_REALTIME_COARSE:
    case CLOCK_MONOTONIC_COARSE:
    case CLOCK_BOOTTIME:
      return true;
    default:
      return false;
  }
}

// The reading of a clock when the program started, taken from the system at the first reading.
long long startOf(clockid_t id) {
  static long long starts[16];
  static bool taken[16];
  const int i = static_cast<int>(id) & 15;
  if (!taken[i]) {
    timespec t{};
    ::syscall(SYS_clock_gettime, id, &t);
    starts[i] = nsOf(t);
    taken[i] = true;
  }
  return starts[i];
}

struct Loaded {
  Loaded() { note("loaded\n"); }
} gLoaded;

}  // namespace

extern "C" {

int clock_gettime(clockid_t id, struct timespec* tp) {
  if (!virtualised(id)) return static_cast<int>(::syscall(SYS_clock_gettime, id, tp));
  const long long now = startOf(id) + gElapsedNs.load();
  tp->tv_sec = static_cast<time_t>(now / kBillion);
  tp->tv_nsec = static_cast<long>(now % kBillion);
  return 0;
}

int nanosleep(const struct timespec* req, struct timespec* rem) {
  if (req == nullptr || req->tv_nsec < 0 || req->tv_nsec >= kBillion) {
    errno = EINVAL;
    return -1;
  }
  pause(nsOf(*req));
  if (rem != nullptr) *rem = timespec{};
  return 0;
}

int clock_nanosleep(clockid_t id, int flags, const struct timespec* req, struct timespec* rem) {
  if (req == nullptr || req->tv_nsec < 0 || req->tv_nsec >= kBillion) return EINVAL;
  long long ns = nsOf(*req);
  if ((flags & TIMER_ABSTIME) != 0) {
    timespec now{};
    clock_gettime(id, &now);
    ns -= nsOf(now);
  }
  pause(ns);
  if (rem != nullptr && (flags & TIMER_ABSTIME) == 0) *rem = timespec{};
  return 0;
}

int usleep(useconds_t us) {
  pause(static_cast<long long>(us) * 1000);
  return 0;
}

unsigned int sleep(unsigned int seconds) {
  pause(static_cast<long long>(seconds) * kBillion);
  return 0;
}

}  // extern "C"

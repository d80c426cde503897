// Reading a text file whole: opened without waiting, checked to be a regular file, read up to its
// limit and no further.
#include "handbook/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <system_error>

namespace handbook {

namespace {

std::string systemError(int err) { return std::generic_category().message(err); }

// What a file of the given mode is, where it is not a regular file.
std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder, not a file of text";
  if (S_ISFIFO(mode)) return "a FIFO, not a file of text";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a file of text";
  if (S_ISSOCK(mode)) return "a socket, not a file of text";
  return "not a regular file";
}

// Closes the descriptor however the reading ends.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string sizeInWords(std::size_t bytes) {
  if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
    return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (std::size_t{1} << 10) && bytes % (std::size_t{1} << 10) == 0)
    return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

TextFile readTextFile(const std::string& path, std::size_t limit) {
  TextFile file;
  // Without waiting: a FIFO opens at once (and is refused below) instead of waiting for a writer.
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) {
    file.why = systemError(errno);
    return file;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    file.why = systemError(errno);
    return file;
  }
  if (!S_ISREG(st.st_mode)) {
    file.why = kindOf(st.st_mode);
    return file;
  }
  if (st.st_size > 0 && static_cast<unsigned long long>(st.st_size) > limit) {
    file.tooLarge = true;
    file.why = "larger than " + sizeInWords(limit);
    return file;
  }
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  // Read to the end, or to one byte past the limit for a file that has grown since (or one of the
  // system's that tells no size).
  try {
    file.text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        file.why = systemError(errno);
        break;
      }
      if (n == 0) break;
      if (static_cast<std::size_t>(n) > limit - file.text.size()) {
        file.tooLarge = true;
        file.why = "larger than " + sizeInWords(limit);
        break;
      }
      file.text.append(buffer, static_cast<std::size_t>(n));
    }
  } catch (const std::exception& e) {
    file.why = e.what();
  }
  if (!file.why.empty()) file.text.clear();
  return file;
}

}  // namespace handbook

// The input of a fuzz run as a file that the file readers open by name, as the programs open
// theirs: an anonymous regular file in memory (memfd), reached through /proc/self/fd, rewritten
// for every run without touching a disk.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace fuzzing {

class MemoryFile {
 public:
  MemoryFile() : fd_(::memfd_create("fuzz-input", MFD_CLOEXEC)) {
    if (fd_ < 0) std::abort();
    name_ = "/proc/self/fd/" + std::to_string(fd_);
  }
  ~MemoryFile() { ::close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  // Makes the file hold exactly these bytes; returns the name to open it by. Each open of that
  // name reads the file from its start.
  // The bytes are written over the old ones and the file is then cut to their length, so that its
  // pages stay in place from one run to the next (cutting it to nothing first gave them back to
  // the system, which had to clear new ones for every run).
  const std::string& holding(const std::uint8_t* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
      if (n <= 0) std::abort();
      done += static_cast<std::size_t>(n);
    }
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) std::abort();
    return name_;
  }
  const std::string& holding(const std::string& bytes) {
    return holding(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }

 private:
  int fd_;
  std::string name_;
};

// One file for the whole fuzzing process (the runs follow one another).
inline MemoryFile& inputFile() {
  static MemoryFile file;
  return file;
}

}  // namespace fuzzing

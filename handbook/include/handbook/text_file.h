// A text file that the user names (a description of a calculation, a table of the handbook, a
// catalogue of one's own), read whole as the programs read their data files: a regular file, or a
// link to one, only, refused at the open otherwise (a FIFO, a folder or a device such as /dev/zero
// is refused without waiting for it), and no longer than a limit (a longer one is read no further
// than one buffer past it, and refused).
#pragma once

#include <cstddef>
#include <string>

namespace handbook {

// The largest text file read: a description of a whole calculation is a few kilobytes, a pipe
// catalogue a few dozen rows.
inline constexpr std::size_t kLargestTextFile = std::size_t{4} << 20;  // 4 MiB

// The bytes of a file, or why it cannot be read.
struct TextFile {
  std::string text;
  std::string why;  // "" when read; else "a FIFO, not a file of text", "No such file or directory"
  bool tooLarge = false;  // the reason is the size: "larger than 4 MiB"
};

// The file at `path` read whole, when it is a regular file of at most `limit` bytes. Never throws
// for anything about the file; a file longer than `limit` gives the reason "larger than 4 MiB"
// without its bytes being kept.
TextFile readTextFile(const std::string& path, std::size_t limit = kLargestTextFile);

// The limit in words: "4 MiB", "512 KiB", "100 bytes".
std::string sizeInWords(std::size_t bytes);

}  // namespace handbook

// Fuzz target of the field reader: any file text, read as any sequence of number and string fields,
// gives values until the reader raises a fault of the fatal error report (past the end, a value out
// of range when stored, a field longer than any of ours); every field read takes at least one
// byte, so the reading always ends. The text is read twice, as bytes in memory and as a file that
// the reader takes in chunks, with a chunk boundary in the middle of the text: both must give the
// same values and the same fault. The first two bytes of the input choose the kinds of the first
// 16 fields (one bit each: number or string); after them numbers are read until the end.
//
// The boundary comes from the file's first read, which this target cuts short at the middle of the
// text (read() is the target's own, below); every later read is whole. The file so holds only the
// text. (It used to be put behind about 4 KB of padding fields that pushed its middle to the end of
// the reader's first 4096-byte chunk: reading the padding, twice, and AddressSanitizer's filling of
// every heap block that its long texts grew into took nine tenths of a run.)
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "memory_file.h"
#include "numbers/fault.h"
#include "records/record_file.h"

namespace {

// The most bytes that the next read() may give, 0 for no limit: set before the file reader's
// first read, cleared by it.
std::size_t gNextReadAtMost = 0;

// What one read gave: a value, or the code of the fault that ended the reading.
struct Outcome {
  long double number = 0;
  std::string text;
  int fault = 0;
  bool operator==(const Outcome&) const = default;
};

Outcome readField(console::FieldReader& in, std::size_t n, unsigned kinds) {
  Outcome out;
  try {
    if (n < 16 && ((kinds >> n) & 1U) == 0) {
      out.text = in.text();
    } else {
      switch (n % 3) {
        case 0:
          out.number = in.number();
          break;
        case 1:
          out.number = in.real();
          break;
        default:
          out.number = in.integer();
          break;
      }
    }
  } catch (const numbers::Fault& f) {
    out.fault = f.code();
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const unsigned kinds = data[0] | (unsigned{data[1]} << 8);
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

  console::FieldReader inMemory = console::FieldReader::fromBytes(text);
  console::FieldReader fromFile(fuzzing::inputFile().holding(text));
  gNextReadAtMost = text.size() / 2;

  // A field that took no byte would let this loop go on for ever; more fields than bytes show it.
  const std::size_t mostFields = text.size() + 1;
  for (std::size_t n = 0;; ++n) {
    if (n > mostFields) std::abort();
    const Outcome memory = readField(inMemory, n, kinds);
    const Outcome file = readField(fromFile, n, kinds);
    if (!(memory == file)) std::abort();
    if (memory.fault == 0) continue;
    if (memory.fault != numbers::kInputPastEnd && memory.fault != numbers::kOverflow &&
        memory.fault != numbers::kLineBufferOverflow)
      std::abort();
    return 0;
  }
}

// The system's read() for every caller in this process (the field reader's file), the first one
// after gNextReadAtMost is set cut to that many bytes: a short read, as the reader must take from
// any file, that ends its first chunk in the middle of the text.
extern "C" ssize_t read(int fd, void* buffer, std::size_t size) {
  if (gNextReadAtMost != 0 && size > gNextReadAtMost) size = gNextReadAtMost;
  gNextReadAtMost = 0;
  return ::syscall(SYS_read, fd, buffer, size);
}

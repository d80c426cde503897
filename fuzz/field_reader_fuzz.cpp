// Fuzz target of the field reader: any file text, read as any sequence of number and string fields,
// gives values until the reader raises a fault of the fatal error report (past the end, a value out
// of range when stored, a field longer than any of ours); every field read takes at least one
// byte, so the reading always ends. The text is read twice, as bytes in memory and as a file that
// the reader takes in chunks, behind padding fields that put the middle of the text on the first
// chunk boundary (4096 bytes): both must give the same values and the same fault. The first two
// bytes of the input choose the kinds of the first 16 fields (one bit each: number or string);
// after them numbers are read until the end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "memory_file.h"
#include "numbers/fault.h"
#include "records/record_file.h"

namespace {

constexpr std::size_t kChunk = 4096;  // the reader's chunk of a file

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

  // Padding up to the byte where the text begins: quoted texts of at most 1000 bytes, or empty
  // unquoted texts where one or two bytes are left, each ended by its comma.
  std::size_t padLength = text.size() / 2 < kChunk ? kChunk - text.size() / 2 : 0;
  std::string bytes;
  std::size_t padFields = 0;
  for (; padLength >= 3; ++padFields) {
    const std::size_t field =
        padLength <= 1003 ? padLength : std::min<std::size_t>(1003, padLength - 3);
    bytes += '"' + std::string(field - 3, 'p') + "\",";
    padLength -= field;
  }
  for (; padLength > 0; --padLength, ++padFields) bytes += ',';
  bytes += text;

  console::FieldReader inMemory = console::FieldReader::fromBytes(bytes);
  console::FieldReader fromFile(fuzzing::inputFile().holding(bytes));
  for (std::size_t k = 0; k < padFields; ++k)
    if (inMemory.text() != fromFile.text()) std::abort();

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

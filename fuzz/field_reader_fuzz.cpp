// Fuzz target of the field reader: any file text, read as any sequence of number and string
// fields, gives values until the reader raises a fault of the fatal error report (past the end,
// or a value out of range when stored); every field read takes at least one byte, so the reading
// always ends. The first two bytes of the input choose the kinds of the first 16 fields (one bit
// each: number or string); after them numbers are read until the end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "numbers/fault.h"
#include "records/record_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const unsigned kinds = data[0] | (unsigned{data[1]} << 8);
  console::FieldReader in = console::FieldReader::fromBytes(
      std::string(reinterpret_cast<const char*>(data + 2), size - 2));
  // A field that took no byte would let this loop go on for ever; more fields than bytes show it.
  const std::size_t mostFields = size - 2 + 1;
  try {
    for (std::size_t n = 0;; ++n) {
      if (n > mostFields) std::abort();
      const unsigned kind = n < 16 ? (kinds >> n) & 1U : 1U;
      if (kind == 0) {
        (void)in.text();
      } else {
        switch (n % 3) {
          case 0:
            (void)in.number();
            break;
          case 1:
            (void)in.real();
            break;
          default:
            (void)in.integer();
            break;
        }
      }
    }
  } catch (const console::Fault& f) {
    if (f.code() != console::kInputPastEnd && f.code() != console::kOverflow) std::abort();
  }
  return 0;
}

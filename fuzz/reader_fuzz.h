// The common part of the fuzz targets of the data file readers: the input becomes the file that
// the reader opens by name, and the reader must end in a record or in a fault of the fatal error
// report with one of the codes that reading a data file can give: input past the end (62), a value
// out of range when stored (6), a row or a table element beyond its bound (9) and a field longer
// than any field of ours (23). Any other ending is a fault of the reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "memory_file.h"
#include "numbers/fault.h"

namespace fuzzing {

// Reads the input as a file through read(name), which returns the record; check(record) then
// aborts where the record breaks a rule of its format.
template <typename Read, typename Check>
int readAsFile(const std::uint8_t* data, std::size_t size, Read read, Check check) {
  const std::string& name = inputFile().holding(data, size);
  try {
    check(read(name));
  } catch (const numbers::Fault& f) {
    switch (f.code()) {
      case numbers::kInputPastEnd:
      case numbers::kOverflow:
      case numbers::kSubscript:
      case numbers::kLineBufferOverflow:
        if (f.file() != name) std::abort();  // every fault of a reader names its file
        return 0;
      default:
        std::abort();
    }
  }
  return 0;
}

// A curve read whole fits its columns: at most 59 intervals (rows 1 ... 60).
template <typename Curve>
void checkCurve(const Curve& curve) {
  if (curve.Nint > 59) std::abort();
}

}  // namespace fuzzing

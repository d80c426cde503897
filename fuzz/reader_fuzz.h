// The common part of the fuzz targets of the file readers: the input becomes the file that the
// reader opens, and the reader must end in values or in a fault of the fatal error report with
// one of the codes that reading a file can give (input past end, a value out of range when stored,
// a table row beyond its bound); any other ending is a fault of the reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "numbers/fault.h"
#include "fuzz/memory_file.h"

namespace fuzzing {

template <typename Read>
int readAsFile(const std::uint8_t* data, std::size_t size, Read read,
               std::initializer_list<int> allowedCodes) {
  const std::string& name = inputFile().holding(data, size);
  try {
    read(name);
  } catch (const console::Fault& f) {
    for (const int code : allowedCodes)
      if (f.code() == code) return 0;
    std::abort();
  }
  return 0;
}

}  // namespace fuzzing

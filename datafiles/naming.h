// The naming of a data file in every fault met while it is read or written, so that the
// explanation of a fault says which file it was.
#pragma once

#include <string>
#include <utility>

#include "numbers/fault.h"

namespace datafiles {

// Runs the reading or writing of a file; a fault met on the way that does not yet name a file
// (an index, an overflow) names this one.
template <typename F>
auto naming(const std::string& fileName, F&& work) {
  try {
    return std::forward<F>(work)();
  } catch (numbers::Fault& fault) {
    if (fault.file().empty()) fault.setFile(fileName);
    throw;
  }
}

}  // namespace datafiles

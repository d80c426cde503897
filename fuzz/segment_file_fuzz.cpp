// Fuzz target of the reader of the segment data file "trub<n>.bas": any file gives a segment or
// ends at the end of the file (62), at a count or value out of range (6) or at an 11th pipe or a
// 21st resistance (9).
#include "datafiles/segment_data.h"
#include "fuzz/reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzzing::readAsFile(
      data, size, [](const std::string& name) { (void)datafiles::readSegmentFile(name); },
      {console::kInputPastEnd, console::kOverflow, console::kSubscript});
}

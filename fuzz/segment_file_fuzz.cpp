// Fuzz target of the reader of the segment data file "trub<n>.bas" as segcurve loads it: any file
// gives a segment of at most 10 pipes and 20 local resistances, or one of the faults of a data
// file (an 11th pipe or a 21st resistance is code 9).
#include "datafiles/segment_file.h"
#include "reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzzing::readAsFile(
      data, size, [](const std::string& name) { return datafiles::readSegmentFile(name); },
      [](const datafiles::SegmentData& s) {
        if (s.Ntr > 10 || s.M > 20) std::abort();
      });
}

// Fuzz target of the reader of the connection segment curve file "HPOT<k>.BAS" or "APP.BAS" that
// joincurve writes for a connection saved as a segment: any file gives a curve of at most 59
// intervals or one of the faults of a data file.
#include "datafiles/connection_segment_file.h"
#include "reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzzing::readAsFile(
      data, size,
      [](const std::string& name) { return datafiles::readConnectionSegmentFile(name); },
      fuzzing::checkCurve<datafiles::Curve>);
}

// Fuzz target of the reader of the characteristic curve file "HPOT<n>.BAS": any file gives a
// curve or ends at the end of the file (62) or at a value out of range (6); a huge interval count
// reads only as many points as the file holds.
#include "datafiles/curve_file.h"
#include "fuzz/reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzzing::readAsFile(data, size,
                             [](const std::string& name) { (void)datafiles::readCurveFile(name); },
                             {console::kInputPastEnd, console::kOverflow});
}

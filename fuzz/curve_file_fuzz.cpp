// Fuzz target of the reader of the characteristic curve file "HPOT<n>.BAS" (segcurve writes it,
// joincurve loads every pipe through it): any file gives a curve of at most 59 intervals or one of
// the faults of a data file; a huge interval count reads only as many rows as the file holds.
#include "datafiles/curve_file.h"
#include "reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzzing::readAsFile(
      data, size, [](const std::string& name) { return datafiles::readCurveFile(name); },
      fuzzing::checkCurve<datafiles::Curve>);
}

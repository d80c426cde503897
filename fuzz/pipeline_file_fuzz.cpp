// Fuzz target of the reader of the pipeline curve file "HPTSUM.BAS" that netcurve writes: any file
// gives a curve of at most 59 intervals or one of the faults of a data file.
#include "datafiles/pipeline_file.h"
#include "reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzzing::readAsFile(
      data, size, [](const std::string& name) { return datafiles::readPipelineFile(name); },
      fuzzing::checkCurve<datafiles::Curve>);
}

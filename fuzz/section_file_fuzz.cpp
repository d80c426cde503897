// Fuzz target of the reader of the section curve file "SOED<m>.BAS" as netcurve loads it (the rows
// only) and as it is read with its closing lines: any file gives a section of at most 59 intervals
// or one of the faults of a data file. The first byte chooses whether the closing lines are read.
#include "datafiles/section_file.h"
#include "reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const datafiles::SectionTail tail =
      data[0] % 2 == 0 ? datafiles::SectionTail::kSkip : datafiles::SectionTail::kRead;
  return fuzzing::readAsFile(
      data + 1, size - 1,
      [tail](const std::string& name) { return datafiles::readSectionFile(name, tail); },
      fuzzing::checkCurve<datafiles::Curve>);
}

// Fuzz target of the reader of the section curve file "SOED<m>.BAS": any file gives a section or
// ends at the end of the file (62) or at a value out of range (6).
#include "datafiles/section_file.h"
#include "fuzz/reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzzing::readAsFile(
      data, size, [](const std::string& name) { (void)datafiles::readSectionFile(name); },
      {console::kInputPastEnd, console::kOverflow});
}

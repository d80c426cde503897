// Fuzz target of netcurve's loading of a section curve file "SOED<k>.BAS" into the 61-row tables
// of a section: any file fills the tables or ends at the end of the file (62), at a value out of
// range (6) or at a row beyond the tables (9).
#include "fuzz/reader_fuzz.h"
#include "netcurve/curve_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzzing::readAsFile(data, size,
                             [](const std::string& name) {
                               netcurve::SectionCurve section;
                               (void)netcurve::loadSection(name, section);
                             },
                             {console::kInputPastEnd, console::kOverflow, console::kSubscript});
}

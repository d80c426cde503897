// Loading of a section curve file into the fixed curve tables of netcurve.
#include "curve_tables.h"

#include "records/record_file.h"

namespace netcurve {

std::int16_t loadSection(const std::string& fileName, SectionCurve& section) {
  console::FieldReader in(fileName);
  in.integer();  // section number m
  in.integer();  // connection type Tsoed
  const std::int16_t Nint = in.integer();
  in.text();  // column header
  for (int I = 1; I <= Nint + 1; ++I) {
    in.number();  // row number
    section.Q(I) = in.real();
    section.Hw(I) = in.real();
    section.Hpotr(I) = in.real();
    section.Hrasp(I) = in.real();
  }
  return Nint;
}

}  // namespace netcurve

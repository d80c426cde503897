// The header text and the unit conversions of the segment data entry.
#include "segdata/segment_entry.h"

#include "numbers/cp866.h"
#include "sites.h"

namespace segdata {

namespace {

// Pa per kPa, mm per m.
constexpr long double kPascalsPerKilopascal = 1000.0L;
constexpr long double kMillimetresPerMetre = 1000.0L;

}  // namespace

std::string segmentHeader() { return numbers::cp866("Данные по отpезку тpубопpовода N ="); }

void pressuresInPascals(datafiles::SegmentData& data) {
  const numbers::At at(site::kPressuresInPa);
  data.P1 = numbers::toReal(data.P1 * kPascalsPerKilopascal);
  data.P2 = numbers::toReal(data.P2 * kPascalsPerKilopascal);
}

float metres(float millimetres) { return numbers::toReal(millimetres / kMillimetresPerMetre); }

void pipesInMetres(datafiles::SegmentData& data) {
  const numbers::At at(site::kPipesInMetres);
  for (int i = 1; i <= data.Ntr; ++i) {
    data.d(i) = metres(data.d(i));
    data.Delta(i) = metres(data.Delta(i));
  }
}

}  // namespace segdata

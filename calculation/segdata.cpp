// The header text, the unit conversions and the file of the segment data entry.
#include "calculation/segdata.h"

#include "datafiles/segment_file.h"
#include "numbers/cp866.h"
#include "sites.h"

namespace calculation {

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
  data.Nref = 1;
}

std::int16_t resistancesAsked(std::int16_t M) { return M < 1 ? 1 : M; }

void saveSegmentData(const datafiles::SegmentData& data, DataFolder& folder) {
  datafiles::writeSegmentFile(folder.writing(datafiles::segmentFileName(data.N)), data,
                              folder.batch());
}

}  // namespace calculation

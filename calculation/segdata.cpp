// The header text, the unit conversions and the file of the segment data entry.
#include "calculation/segdata.h"

#include "calculation/shown.h"
#include "datafiles/segment_file.h"
#include "numbers/cp866.h"
#include "sites.h"

namespace calculation {

namespace {

// Pa per kPa, mm per m.
constexpr long double kPascalsPerKilopascal = 1000.0L;
// As a long double it makes the division run in that type, and numbers::toReal then brings the
// result back to float.
constexpr long double kMillimetresPerMetre = 1000.0L;

// The value typed in mm as the file holds it, in m.
float storedFromMillimetres(float mm) {
  // Uses the same site as pipesInMetres, so a fault in a check carries the number of the
  // conversion it tries out.
  const numbers::At at(site::kPipesInMetres);
  return datafiles::storedPipeValue(metres(mm));
}

std::string refusal(int code) {
  return ": segcurve will refuse it (error " + std::to_string(code) + ")";
}

}  // namespace

// The literal mixes Latin p with Cyrillic letters; retyping it would change the bytes in the file.
std::string segmentHeader() { return numbers::cp866("Данные по отpезку тpубопpовода N ="); }

// Converts in place, 200 kPa to 200000 Pa, so it must run once only: a second call would multiply
// again.
void pressuresInPascals(datafiles::SegmentData& data) {
  const numbers::At at(site::kPressuresInPa);
  data.P1 = numbers::toReal(data.P1 * kPascalsPerKilopascal);
  data.P2 = numbers::toReal(data.P2 * kPascalsPerKilopascal);
}

float metres(float millimetres) { return numbers::toReal(millimetres / kMillimetresPerMetre); }

// Also converts in place and must run once only. Just the first Ntr pipes are touched, counted
// from 1.
void pipesInMetres(datafiles::SegmentData& data) {
  const numbers::At at(site::kPipesInMetres);
  for (int i = 1; i <= data.Ntr; ++i) {
    data.d(i) = metres(data.d(i));
    data.Delta(i) = metres(data.Delta(i));
  }
  data.Nref = 1;
}

// Answers of 0 or below become 1, so the count is at least one.
std::int16_t resistancesAsked(std::int16_t M) { return M < 1 ? 1 : M; }

std::optional<std::string> lengthRefused(float L) {
  // Tests the value as stored: a negative length that is stored as 0 is not refused.
  if (!(datafiles::storedPipeValue(L) < 0)) return std::nullopt;
  return "the length " + shown(L) + " m is below 0" + refusal(5);
}

// Judges the value as the file will hold it. A stored value below 0 means error 5 and a stored 0
// means error 11. So 0.0004 mm, though above 0 as typed, is refused with error 11, and the message
// explains the rounding.
std::optional<std::string> diameterRefused(float mm, bool behindResistance) {
  const float stored = storedFromMillimetres(mm);
  if (stored > 0) return std::nullopt;
  const std::string diameter = behindResistance ? "the diameter behind it, " + shown(mm) + " mm,"
                                                : "the diameter " + shown(mm) + " mm";
  if (stored < 0) return diameter + " is not above 0" + refusal(5);
  if (mm > 0) return diameter + " is stored as 0 (0.0005 mm and less is)" + refusal(11);
  return diameter + " is not above 0" + refusal(11);
}

// Follows the same split as diameterRefused, but a typed 0 and a value rounded to 0 share one
// message.
std::optional<std::string> roughnessRefused(float mm) {
  const float stored = storedFromMillimetres(mm);
  if (stored > 0) return std::nullopt;
  if (stored < 0) return "the roughness " + shown(mm) + " mm is below 0" + refusal(5);
  return "the roughness " + shown(mm) + " mm is stored as 0 (0.0005 mm and less is)" + refusal(11) +
         "; the smoothest pipes have about 0.0015 mm";
}

std::optional<std::string> pipeCountRefused(int Ntr) {
  if (Ntr >= 1) return std::nullopt;
  return "a segment of no pipe (" + std::to_string(Ntr) +
         " pipes): segcurve will refuse it (error 11: it divides by the diameter of pipe 1)";
}

std::optional<std::string> lossCoefficientNote(float zeta) {
  // A coefficient of 0 passes without a note, and a negative one is only remarked on, not refused.
  if (!(zeta < 0)) return std::nullopt;
  return "the loss coefficient " + shown(zeta) +
         " is below 0: the resistance gains head instead of losing it, which only the through "
         "flow of some junctions does";
}

// Writes the values as they stand under the name for data.N, so the conversions to pascals and
// metres must come first.
void saveSegmentData(const datafiles::SegmentData& data, DataFolder& folder) {
  datafiles::writeSegmentFile(folder.writing(datafiles::segmentFileName(data.N)), data,
                              folder.batch());
}

}  // namespace calculation

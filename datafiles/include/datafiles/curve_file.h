// The characteristic curve file of a segment "HPOT1.BAS" ... "HPOT30.BAS" as segcurve writes it,
// and the line kinds that the other curve files share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datafiles {

// One row of a characteristic curve.
struct CurvePoint {
  std::int16_t i = 0;  // row number 1 ... Nint + 1
  float Q = 0;         // flow rate, l/s
  float Hw = 0;        // head loss, m
  float Hpotr = 0;     // required head, m
  float Hrasp = 0;     // available head, m
};

struct CharacteristicCurve {
  std::string title;         // CP866, without quotes
  std::int16_t segment = 0;  // segment number (or status value of a connection segment file)
  std::int16_t Nint = 0;     // interval count: Nint + 1 points
  std::string columnHeader;  // CP866, informative only
  std::vector<CurvePoint> points;
  float Z1 = 0, Z2 = 0;  // elevations of the start and end, m
};

// The column header that segcurve writes (CP866).
const std::string& segmentColumnHeader();

// The curve file name of segment n: "HPOT<n>.BAS".
std::string curveFileName(int n);

// Writes title line ("title",segment), interval-count line (zoned Nint), column-header line
// ("header"), one point line per point (five fields "######.####") and the elevation line
// (two fields "#####.##"). Replaces any file of that name.
void writeCurveFile(const std::string& fileName, const CharacteristicCurve& curve);

// Reads the fields in the writer's order: title, segment, Nint, column header, Nint + 1 times
// i, Q, Hw, Hpotr, Hrasp, then Z1 and Z2. Missing file code 53, short file code 62.
CharacteristicCurve readCurveFile(const std::string& fileName);

}  // namespace datafiles

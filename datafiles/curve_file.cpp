// The characteristic curve file of a segment: title line, interval-count line, column-header line,
// Nint + 1 point lines and the elevation line.
#include "datafiles/curve_file.h"

#include "numbers/cp866.h"
#include "records/record_file.h"

namespace datafiles {

namespace {
constexpr char kPointPattern[] = "######.####";
constexpr char kElevationPattern[] = "#####.##";
}  // namespace

const std::string& segmentColumnHeader() {
  static const std::string header =
      console::cp866("     i          Q          Hw        Hпотp       Hpасп");
  return header;
}

std::string curveFileName(int n) { return "HPOT" + std::to_string(n) + ".BAS"; }

void writeCurveFile(const std::string& fileName, const CharacteristicCurve& curve) {
  console::RecordWriter out(fileName);
  out.delimited(curve.title, curve.segment);
  out.zoned({static_cast<long double>(curve.Nint)});
  out.delimited(curve.columnHeader);
  for (const CurvePoint& p : curve.points) {
    out.formatted(kPointPattern, {static_cast<long double>(p.i), p.Q, p.Hw, p.Hpotr, p.Hrasp});
  }
  out.formatted(kElevationPattern, {curve.Z1, curve.Z2});
  out.close();
}

// The points are read one by one as the file supplies them (no room is reserved from Nint), so a
// file that announces more points than it holds ends with code 62, whatever its Nint.
CharacteristicCurve readCurveFile(const std::string& fileName) {
  console::FieldReader in(fileName);
  CharacteristicCurve curve;
  curve.title = in.text();
  curve.segment = in.integer();
  curve.Nint = in.integer();
  curve.columnHeader = in.text();
  for (int k = 1; k <= curve.Nint + 1; ++k) {
    CurvePoint p;
    p.i = in.integer();
    p.Q = in.real();
    p.Hw = in.real();
    p.Hpotr = in.real();
    p.Hrasp = in.real();
    curve.points.push_back(p);
  }
  curve.Z1 = in.real();
  curve.Z2 = in.real();
  return curve;
}

}  // namespace datafiles

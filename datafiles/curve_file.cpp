#include "datafiles/curve_file.h"

namespace datafiles {
const std::string& segmentColumnHeader() { static const std::string h; return h; }
std::string curveFileName(int n) { return "HPOT" + std::to_string(n) + ".BAS"; }
void writeCurveFile(const std::string&, const CharacteristicCurve&) {}
CharacteristicCurve readCurveFile(const std::string&) { return {}; }
}  // namespace datafiles

// What segdata tells about itself: its help text.
#include "segdata/segdata.h"

namespace segdata {

namespace {

// The answers follow the order of the calls in run, so the two must change together. The roughness
// limit comes from the six decimals: 0.0005 mm is 0.0000005 m, half a unit of the last decimal, so
// a smaller one is written as 0.000000, and segcurve ends with a fault on a pipe of zero
// roughness.
constexpr char kHelp[] =
    "Asks, on one screen, for the data of one segment of a branched pipeline and writes its\n"
    "segment data file trubN.bas (N = 1 ... 30) in the current folder, for segcurve.\n"
    "\n"
    "The answers, in this order:\n"
    "  Z1, Z2      elevations of the segment's start and end, m\n"
    "  P1, P2      pressures at the start and the end, kPa (0: not known)\n"
    "  pipes       the number of pipes (at most 10), then for each, in the order the liquid\n"
    "              passes them: length L (m), inner diameter d (mm), equivalent roughness (mm)\n"
    "  M           the number of local resistances (at least 1 is asked, at most 20), then for\n"
    "              each its loss coefficient and the inner diameter of the pipe behind it (mm)\n"
    "  N           the segment number, 1 ... 30\n"
    "\n"
    "Reads no file. Writes trubN.bas (CP866 text, CR LF): lengths, diameters and roughnesses in m\n"
    "to 6 decimals (a roughness of 0.0005 mm or less is stored as 0), pressures in Pa. The file\n"
    "is replaced whole, and only when every answer is in.\n";

}  // namespace

const console::ProgramInfo& programInfo() {
  // Static because the function returns a reference to it; unlike segcurve, no hint function is
  // passed.
  static const console::ProgramInfo info{"segdata", kHelp, run};
  return info;
}

}  // namespace segdata

// What segcurve tells about itself: its help text and its hints to the faults a user meets.
#include <string>

#include "segcurve/segcurve.h"

namespace segcurve {

namespace {

// The answers stand in the order in which askAndLoadSegment asks them, and the last Enter is for
// closingPrompt, which run calls after the curve file is saved; a question moved there must move
// here too.
constexpr char kHelp[] =
    "Computes the required-head curve of one segment: asks for the liquid and the largest flow\n"
    "rate, reads the segment's data file trubN.bas (written by segdata) from the current folder\n"
    "and writes the segment's curve file HPOTN.BAS, 21 points of head loss Hw, required head and\n"
    "available head (m) against the flow rate (l/s), for joincurve.\n"
    "\n"
    "The answers, in this order:\n"
    "  density      of the liquid, kg/m3 (water: 1000)\n"
    "  viscosity    kinematic, in stokes, St (water at 20 C: 0.01 St; 1 St = 1E-4 m2/s)\n"
    "  flow rate    the largest flow rate of one pipe chain, l/s\n"
    "  k            the segment number, 1 ... 30\n"
    "  bundle       the number of identical chains laid side by side (1: one)\n"
    "  Enter        at the closing prompt\n"
    "\n"
    "Reads trubk.bas; writes HPOTk.BAS (CP866 text, CR LF), replaced whole when complete.\n";

std::string hint(const numbers::Fault& fault) {
  // Both conditions are needed: the advice takes its segment number from the fault's file name, so
  // a missing-file fault that names no file falls through to the return below.
  if (fault.code() == numbers::kFileNotFound && !fault.file().empty())
    return "run segdata for segment " + ending::numberInFileName(fault.file()) +
           " first, or run segcurve in the folder that holds the segment files";
  return "";
}

}  // namespace

const console::ProgramInfo& programInfo() {
  // Built on the first call and kept until the program ends, so the reference that main passes on
  // stays valid.
  static const console::ProgramInfo info{"segcurve", kHelp, run, hint};
  return info;
}

}  // namespace segcurve

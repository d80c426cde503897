// What joincurve tells about itself: its help text and its hints to the faults a user meets.
#include <string>

#include "joincurve/joincurve.h"

namespace joincurve {

namespace {

// Bundles what a console host needs to start joincurve: its name, help text, dialogue and advice
// on faults. programInfo() is the way in, and the host reaches run and hint through the descriptor
// it returns. The hint depends only on the fault passed in, so no state is shared between calls.
constexpr char kHelp[] =
    "Combines the curves of up to four segments (HPOTN.BAS, written by segcurve or by an earlier\n"
    "run of joincurve) into the curve of one connection and saves it as a section of the\n"
    "pipeline (SOEDm.BAS, for netcurve) or as the curve of a new segment (HPOTk.BAS, or APP.BAS),\n"
    "which a later run loads again as one pipe.\n"
    "\n"
    "The answers, in this order:\n"
    "  Nt           the number of pipes, 1 ... 4\n"
    "  numbers      the segment number of each pipe, 1 ... 30; in series, the most downstream\n"
    "               pipe first, against the flow\n"
    "  type         (not asked for one pipe) 1 series, 2 parallel, 3 branched diverging,\n"
    "               4 branched converging\n"
    "  Hmin         only when the curves give a head bound of next to zero: the bound, m\n"
    "  status       0: save as a section; any other number: save as a new segment\n"
    "  m or k       the section number, 1 ... 15, or the new segment number, at most 30 (0 or\n"
    "               below: APP.BAS)\n"
    "  Enter        at the closing prompt\n"
    "\n"
    "Flow rates in l/s, heads in m. Writes one file (CP866 text, CR LF), replaced whole when\n"
    "complete.\n";

std::string hint(const numbers::Fault& fault) {
  // Both conditions matter: the advice is built around a number taken from the file name, so a
  // fault without a name gets the empty string, as does one with another code. With n = 7 it
  // starts "run segcurve for segment 7 first".
  if (fault.code() == numbers::kFileNotFound && !fault.file().empty()) {
    const std::string n = ending::numberInFileName(fault.file());
    return "run segcurve for segment " + n + " first (or save a connection as segment " + n +
           " with joincurve), or run joincurve in the folder that holds the curve files";
  }
  return "";
}

}  // namespace

const console::ProgramInfo& programInfo() {
  // Built once, on the first call; being static, it outlives the call, so the returned reference
  // stays valid.
  static const console::ProgramInfo info{"joincurve", kHelp, run, hint};
  return info;
}

}  // namespace joincurve

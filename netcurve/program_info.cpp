// What netcurve tells about itself: its help text and its hints to the faults a user meets.
#include <string>

#include "netcurve/netcurve.h"

namespace netcurve {

namespace {

constexpr char kHelp[] =
    "Lays two to four sections of a pipeline (SOED1.BAS ... SOED4.BAS, saved by joincurve) one\n"
    "after another, adds the elevation difference of the two end nodes and writes the required-\n"
    "head curve of the whole pipeline, HPTSUM.BAS, in the current folder.\n"
    "\n"
    "The answers, in this order:\n"
    "  sections     the number of sections, 2, 3 or 4\n"
    "  type         1 distributing, 2 collecting (it names the nodes only)\n"
    "  Za, Zb       the elevations of the two end nodes, m\n"
    "  Enter        at the closing prompt\n"
    "\n"
    "Flow rates in l/s, heads in m. Writes HPTSUM.BAS (CP866 text, CR LF), replaced whole when\n"
    "complete.\n";

std::string hint(const numbers::Fault& fault) {
  if (fault.code() == numbers::kFileNotFound && !fault.file().empty()) {
    const std::string m = ending::numberInFileName(fault.file());
    return "save section " + m + " with joincurve first (status 0, section number " + m +
           "), or run netcurve in the folder that holds the section files";
  }
  return "";
}

}  // namespace

const console::ProgramInfo& programInfo() {
  static const console::ProgramInfo info{"netcurve", kHelp, run, hint};
  return info;
}

}  // namespace netcurve

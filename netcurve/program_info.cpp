// What netcurve tells about itself: its help text and its hints to the faults a user meets.
#include <string>

#include "netcurve/netcurve.h"

namespace netcurve {

namespace {

// Gathers the program's name, its help text, the function run and the function hint into one
// record, which programInfo() hands out by reference. The help text is a compile-time constant,
// while hint is stored as a function and works out its advice from the fault passed to it. Both
// sit in the unnamed namespace, so other source files reach them only through that record.
constexpr char kHelp[] =
    "Lays two to four sections of a pipeline (SOED1.BAS ... SOED4.BAS, saved by joincurve) one\n"
    "after another, adds the elevation difference Zb - Za (below) and writes the required-\n"
    "head curve of the whole pipeline, HPTSUM.BAS, in the current folder.\n"
    "\n"
    "The answers, in this order:\n"
    "  sections     the number of sections, 2, 3 or 4\n"
    "  type         1 distributing, 2 collecting (it names the nodes only)\n"
    "  Za, Zb       the elevations where the flow enters sections 2 ... 4 and where section 1\n"
    "               begins, m (below)\n"
    "  Enter        at the closing prompt\n"
    "\n"
    "The required head of the pipeline is section 1's required head plus, at the same flow rate,\n"
    "the head loss of each of sections 2 ... 4, plus Zb - Za; nothing else. What counts inside a\n"
    "section is what its curve counts: a series connection counts the downstream pipe's required\n"
    "head (with its rise and end pressure) plus each upstream pipe's head loss and rise; a\n"
    "connection saved as a segment and loaded as a pipe counts no rise; sections 2 ... 4 add\n"
    "their head loss only, neither their rise nor their pressures. So Zb - Za must be the rise of\n"
    "sections 2 ... 4, and section 1 the section that ends at the pressure required:\n"
    "\n"
    "  Za                                   Zb\n"
    "  o--- section 2 --- section 3 --------o========= section 1 =========o far end, P2\n"
    "  where the flow enters                where section 1 begins\n"
    "  (head losses only, no rise)          (counts its own rise and P2)\n"
    "\n"
    "Zb at the far end of a rising section 1 counts that rise twice.\n"
    "\n"
    "A row of section 1 whose flow rate lies beyond the curve of another section is written with\n"
    "Hpotr and Hrasp 0, which is no head: a note on standard error names the rows, the section\n"
    "and the largest flow rate to compute it with.\n"
    "\n"
    "Flow rates in l/s, heads in m. Writes HPTSUM.BAS (CP866 text, CR LF), replaced whole when\n"
    "complete.\n";

// Gives advice for one case, a file not found whose name is known; every other fault yields an
// empty string.
std::string hint(const numbers::Fault& fault) {
  // The name is tested too because the section number in the advice is taken from it.
  if (fault.code() == numbers::kFileNotFound && !fault.file().empty()) {
    const std::string m = ending::numberInFileName(fault.file());
    // If the number taken from SOED3.BAS is 3, this reads "save section 3 with joincurve first
    // (status 0, section number 3)", and so on.
    return "save section " + m + " with joincurve first (status 0, section number " + m +
           "), or run netcurve in the folder that holds the section files";
  }
  return "";
}

}  // namespace

const console::ProgramInfo& programInfo() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid; a non-static local would leave it dangling.
  static const console::ProgramInfo info{"netcurve", kHelp, run, hint};
  return info;
}

}  // namespace netcurve

// segcurve: the required-head characteristic of one pipeline segment, from its data file to its
// curve file.
#include "segcurve/segcurve.h"

#include "curve_table.h"
#include "load_dialogue.h"

namespace segcurve {

void run(console::Console& con) { tabulateCurve(con, askAndLoadSegment(con)); }

}  // namespace segcurve

// segcurve: the required-head characteristic of one pipeline segment, from its data file to its
// curve file.
#include "segcurve/segcurve.h"

#include "calculation/data_folder.h"
#include "calculation/segcurve.h"
#include "curve_table.h"
#include "load_dialogue.h"

namespace segcurve {

void run(console::Console& con) {
  const calculation::LoadedSegment segment = askAndLoadSegment(con);
  const datafiles::Curve curve = tabulateCurve(con, segment);
  // Only when all 21 points are computed is the curve file written.
  calculation::saveSegmentCurve(curve, segment.Notrez, calculation::currentFolder());
  closingPrompt(con);
}

}  // namespace segcurve

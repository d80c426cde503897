// The second half of segcurve: the required-head curve of the loaded segment at 21 flow rates
// from almost zero to the typed maximum, shown row by row, and the closing prompt once its file
// is written.
#pragma once

#include "calculation/segcurve.h"
#include "datafiles/curve.h"
#include "screen/console.h"

namespace segcurve {

// Tabulates the curve of an accepted segment on a cleared screen in colour pair 7/0: point i on
// row i + 1 (flow rate of one chain in l/s and the three heads) as soon as it is computed, then
// the title on row 1. Returns the curve as its file holds it; a fault of the model ends the
// program first, with the rows before it on the screen.
datafiles::Curve tabulateCurve(console::Console& con, const calculation::LoadedSegment& segment);

// The end of the run once the curve file is written: two beeps and the closing prompt at
// (24, 55), whose reply is discarded.
void closingPrompt(console::Console& con);

}  // namespace segcurve

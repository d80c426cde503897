// The second half of segcurve: the required-head curve of the loaded segment at 21 flow rates
// from almost zero to the typed maximum, shown row by row and written to "HPOT<k>.BAS".
#pragma once

#include "load_dialogue.h"
#include "screen/console.h"

namespace segcurve {

// Tabulates the curve of an accepted segment on a cleared screen in colour pair 7/0: point i on
// row i + 1 (flow rate of one chain in l/s and the three heads) as soon as it is computed, then
// the title on row 1. Only
// when all 21 points are computed is the curve file "HPOT<Notrez>.BAS" written (replacing one
// that exists); then two beeps and the closing prompt at (24, 55), whose reply is discarded. A
// fault of the model ends the program before the file is opened.
void tabulateCurve(console::Console& con, const calculation::LoadedSegment& run);

}  // namespace segcurve

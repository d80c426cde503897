// The first half of segcurve: the dialogue that asks for the liquid, the largest flow rate, the
// segment number and the bundle count, then loads and echoes that segment's data file
// "trub<k>.bas" and makes sure that it describes the segment asked for.
#pragma once

#include "calculation/segcurve.h"
#include "screen/console.h"

namespace segcurve {

// Runs the dialogue on the cleared screen (title in 15/0 on row 1, questions on rows 5 ... 11),
// reads the segment data file while echoing it in print zones from row 12, pauses, clears the
// screen and leaves the colour pair 7/0. A segment number outside 1 ... 30 stops the program
// (message on row 4, three beeps) before any file is opened; a file of another segment is echoed
// in full and then stops it (message, 'Notr%= n Notrez%= k ', three beeps, 4 s pause). A missing
// or short file, or too many pipes or resistances in it, raise the fatal error report. Returns
// what the curve is made from.
calculation::LoadedSegment askAndLoadSegment(console::Console& con);

}  // namespace segcurve

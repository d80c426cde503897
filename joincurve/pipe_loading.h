// Loading the curve of one pipe of the connection from its segment curve file, with the
// confirmation on the screen.
#pragma once

#include <string>

#include "screen/console.h"
#include "join_state.h"

namespace joincurve {

// Reads a segment curve file ("HPOT<n>.BAS", as segcurve or a saved connection segment wrote it)
// into pipe k's tables, field by field: the title (dropped), Notr, Nint, the column header
// (dropped), Nint + 1 rows of the row number (dropped), Q, Hw, Hpotr, Hrasp, then Z1 and Z2.
// Each value goes straight into its table row, so a curve of 60 or more intervals is refused by
// the table (code 9) at row 61. Missing file code 53, short file code 62.
void readPipeCurve(const std::string& fileName, JoinState& s, int k);

// Loads pipe k = 1 ... 4 from the file of its typed segment number and confirms it: three beeps
// and the pipe's stop message for a number outside 1 ... 30; otherwise the file is read, k beeps,
// the confirmation line at (8,4) (in colour 11 on 0 from pipe 1 on) and a pause of 0.5 s.
void loadPipe(console::Console& con, JoinState& s, int k);

}  // namespace joincurve

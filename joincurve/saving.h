// Saving the combined curve: as a section of the complex pipeline or as a new segment.
#pragma once

#include <vector>

#include "screen/console.h"
#include "datafiles/curve_file.h"
#include "join_state.h"

namespace joincurve {

// Rows 1 ... Nint + 1 of the combined curve as the points of an output file.
std::vector<datafiles::CurvePoint> combinedRows(const JoinState& s);

// Asks for the status of the connection (0: a section, else a segment of a complex branch) and
// writes the file: status 0 asks the section number m and writes "SOED<m>.BAS" (m outside 1 ... 15
// stops the program with "STOP --> M>15", writing nothing); any other status asks the new segment
// number k (above 30: message, 3 s, asked again) and writes "HPOT<k>.BAS", or "APP.BAS" for k < 1.
// Then a 77 Hz tone and the closing prompt for Enter at (24,36).
void saveConnection(console::Console& con, JoinState& s);

}  // namespace joincurve

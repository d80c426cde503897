// The branched converging connection: two or three branches deliver into one node.
#pragma once

#include "screen/console.h"
#include "join_state.h"

namespace joincurve {

// Branched converging connection on the available heads of the branches. Hmax, the largest
// first-row available head, and Hmin, the smallest last-row one, of pipes 1 and 2 (and 3 unless
// Nt = 2) are shown; dH = (Hmax - Hmin) / Nint - 0.0001 below 0.01 in magnitude stops the program
// with "STOP --> A512  (+ dH=0) " and dH. On the falling grid Hmax - dH * (I - 1) each branch's
// flow is read off its curve (negative flows count as 0) and the flows add: pipes 1 and 2 when
// Nt <= 2, pipes 1 to 3 otherwise (shown row by row). SoedCurve gets Q and Hrasp (the grid head);
// Hw and Hpotr stay as they are. A grid head beyond a branch's curve stops the program (branch 1
// with the dH message, "STOP --> A522", "STOP -- > A552").
void connectConverging(console::Console& con, JoinState& s);

}  // namespace joincurve

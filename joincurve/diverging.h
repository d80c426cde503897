// The branched diverging connection: one node feeds two or three branches.
#pragma once

#include "screen/console.h"
#include "join_state.h"

namespace joincurve {

// Branched diverging connection on the required heads of the branches. Hmin, the smallest
// last-row required head of pipes 1 and 2 (and 3 unless Nt = 2), is shown; when |Hmin| <= 0.01 the
// user types it on the correction screen. On the rising grid dH * (I - 1), dH = Hmin / Nint -
// 0.0001, each branch's flow is read off its curve (a negative flow, below the branch's starting
// head, counts as 0) and the flows add: pipes 1 and 2 when Nt <= 2, pipes 1 to 3 otherwise.
// SoedCurve gets Q and Hpotr (the grid head); Hw and Hrasp stay as they are. A grid head beyond a
// branch's curve stops the program ("STOP --> A412", "STOP --> A422", "STOP --> A452").
void connectDiverging(console::Console& con, JoinState& s);

}  // namespace joincurve

// The parallel connection of two or three pipes between the same two nodes.
#pragma once

#include "screen/console.h"
#include "join_state.h"

namespace joincurve {

// Parallel connection: every pipe carries the same head loss. Hmin, the smallest last-row head
// loss of pipes 1 and 2 (and 3 unless Nt = 2), is shown; when |Hmin| <= 0.01 the user types it on
// the manual bound screen. The grid heads dH * (i - 1), dH = Hmin / Nint - 0.0001, give each
// pipe's flow on its own curve; the connection's flow is their sum (pipes 1 and 2 when Nt <= 2,
// shown row by row; pipes 1 to 3 otherwise). Its required and available heads are pipe 1's
// first-row heads plus and minus the common head loss. A grid head beyond a pipe's curve stops
// the program with that pipe's message ("STOP A312", "STOP A322", "STOP --> A352").
void connectParallel(console::Console& con, JoinState& s);

}  // namespace joincurve

// The series connection of up to three pipes, and the pass-through of a single pipe.
#pragma once

#include "screen/console.h"
#include "join_state.h"

namespace joincurve {

// The bracket index k (2 ... Nint) of the flow q on a curve's flow column Q: the first row from 2
// upward whose flow exceeds q, but never beyond row Nint, so that the last row Nint + 1 takes no
// part; the interval used is that of rows k - 1 and k. A curve of one or two intervals has the
// single bracket k = 2 (rows 1 and 2).
int seriesBracket(const CurveTable& Q, float q, int Nint);

// Series connection, pipe 1 the most downstream: the combined curve is tabulated at pipe 1's
// flows; the head loss of pipe 2 (and 3) at each flow, interpolated on its own curve, is added to
// the head loss and the required head, and taken from the available head, together with that
// pipe's rise Z2 - Z1. With Nt <= 1 pipe 1's curve is copied. With four pipes the three-pipe
// curve is computed and the program stops with "STOP --> A292 (Nt% > 3) ". A one-point curve
// (Nint = 0) met by a flow that must be interpolated is a division by zero (code 11).
void connectSeries(console::Console& con, JoinState& s);

}  // namespace joincurve

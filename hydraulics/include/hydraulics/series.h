// The series connection of up to three pipes, and the pass-through of a single pipe. Pipe 1 is the
// most downstream pipe; pipe 2 feeds pipe 1, pipe 3 feeds pipe 2.
#pragma once

#include <cstdint>

#include "datafiles/curve.h"
#include "hydraulics/connection.h"

namespace hydraulics {

// The bracket index k (2 ... Nint) of the flow q on a curve's flow column Q: the first row from 2
// upward whose flow exceeds q, but never beyond row Nint, so that the last row Nint + 1 takes no
// part; the interval used is that of rows k - 1 and k. A curve of one or two intervals has the
// single bracket k = 2 (rows 1 and 2).
int seriesBracket(const datafiles::CurveColumn& Q, float q, int Nint);

// The series connection: the curve is tabulated at pipe 1's flows; the head loss of pipe 2 (and 3)
// at each flow, equal to its own row's where the flows are equal and otherwise interpolated on its
// curve, is added to the head loss and the required head and taken from the available head,
// together with that pipe's rise Z2 - Z1. With Nt <= 1 pipe 1's curve is copied. With four pipes
// or more the three-pipe curve is computed and the outcome is the stop kSeriesFourPipes. A
// one-point curve (Nint = 0) met by a flow that must be interpolated is a division by zero
// (code 11), as are equal flows in the two rows of a bracket.
ConnectionOutcome connectSeries(const Pipes& pipes, std::int16_t Nt, std::int16_t Nint);

}  // namespace hydraulics

// The parallel connection of two or three pipes laid side by side between the same two nodes:
// every pipe carries the same head loss, so the curve is built on a grid of head losses, and the
// flows of the pipes at each grid head, read off their own curves, are added.
#pragma once

#include <cstdint>

#include "hydraulics/connection.h"

namespace hydraulics {

// The top of the head grid, Hmin: the smallest last-row head loss Hw(Nint + 1) of pipes 1 and 2,
// and of pipe 3 too whenever Nt is not 2. When needsManualBound(Hmin), the user sets it instead.
float parallelBound(const Pipes& pipes, std::int16_t Nt, std::int16_t Nint);

// The connection on the grid of heads dH × (i − 1), dH = Hmin / Nint − 0.0001, for rows
// i = 1 ... Nint + 1: Hw is the grid head; Q the sum of the flows of pipes 1 and 2 (and 3 when Nt
// is 3 or more) at that head loss, each interpolated on its own curve; Hpotr and Hrasp are pipe
// 1's first-row required and available heads plus and minus the grid head. A grid head at or
// beyond a pipe's head losses in every row up to Nint + 1 (possible after a typed bound) stops
// the connection with that pipe's stop (pipes are done one after another: pipe 1 over all rows
// first). Nint = 0, and equal head losses in the two rows of an interval, are code 11.
ConnectionOutcome connectParallel(const Pipes& pipes, std::int16_t Nt, std::int16_t Nint,
                                  float Hmin);

}  // namespace hydraulics

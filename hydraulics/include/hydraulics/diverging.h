// The branched diverging connection: one node feeds two or three branches, which all see the node's
// head; the flow into the node is the sum of the branch flows at that head. The branches' required-
// head curves give the connection's required-head curve on a grid of heads from 0 upward.
#pragma once

#include <cstdint>

#include "hydraulics/connection.h"

namespace hydraulics {

// The top of the grid, Hmin: the smallest last-row required head Hpotr(Nint + 1) of branches 1 and
// 2, and of branch 3 too whenever Nt is not 2. When needsManualBound(Hmin), the user sets it.
float divergingBound(const Pipes& pipes, std::int16_t Nt, std::int16_t Nint);

// The connection on the grid of heads dH × (I − 1), dH = Hmin / Nint − 0.0001: Hpotr is the grid
// head and Q the sum of the branch flows at it (branches 1 and 2, and 3 when Nt is 3 or more),
// each interpolated on the branch's required-head curve and taken as 0 where it comes out
// negative; Hw and Hrasp stay 0. A grid head at or beyond a branch's curve stops the connection
// with that branch's stop (branch 3's search tests one more zero row than the others). Nint = 0,
// and equal heads in the two rows of an interval, are code 11.
ConnectionOutcome connectDiverging(const Pipes& pipes, std::int16_t Nt, std::int16_t Nint,
                                   float Hmin);

}  // namespace hydraulics

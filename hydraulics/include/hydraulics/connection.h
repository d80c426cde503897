// What the four connections of joincurve share: the pipes they combine, the stops they can end
// with, and the outcome that they hand back to the dialogue, which shows it.
#pragma once

#include <array>
#include <cstdint>
#include <variant>

#include "datafiles/curve.h"

namespace hydraulics {

// The pipes of a connection: pipes[0] is pipe 1, the first named. Every connection combines at
// most pipes 1 ... 3; pipe 4 is loaded and confirmed but never used. A pipe that was not loaded
// has a curve of zeros.
using Pipes = std::array<datafiles::Curve, 4>;

// A connection that cannot be computed ends with one of these; the dialogue shows its message.
struct ConnectionStop {
  enum Kind {
    kSeriesFourPipes,    // "STOP --> A292 (Nt% > 3) ": the three-pipe curve was computed
    kParallelPipe1,      // "STOP A312": a grid head beyond pipe 1's head losses
    kParallelPipe2,      // "STOP A322"
    kParallelPipe3,      // "STOP --> A352"
    kDivergingBranch1,   // "STOP --> A412": a grid head beyond branch 1's required heads
    kDivergingBranch2,   // "STOP --> A422"
    kDivergingBranch3,   // "STOP --> A452"
    kConvergingStep,     // "STOP --> A512  (+ dH=0) " and dH: the head range is too small, or a
                         // grid head lies beyond branch 1's available heads
    kConvergingBranch2,  // "STOP --> A522"
    kConvergingBranch3,  // "STOP -- > A552"
  };
  Kind kind;
  float value = 0;  // the value that the message shows (dH of kConvergingStep), else 0
};

// The curve of the connection (rows 1 ... Nint + 1, the columns that the connection does not
// compute left 0, Nint set, the file fields left empty), or the stop it ended with.
using ConnectionOutcome = std::variant<datafiles::Curve, ConnectionStop>;

// A head column of the pipes' curves (&Curve::Hw, &Curve::Hpotr, &Curve::Hrasp).
using HeadColumn = datafiles::CurveColumn datafiles::Curve::*;

// The smallest value of a head column in one row among pipes 1 and 2, and pipe 3 too whenever Nt
// is not 2 (a pipe not loaded reads 0): pipe 1's value, replaced by pipe 2's when that is smaller,
// then by pipe 3's when that is not larger. The bounds of the grid connections are such values of
// the last row, Nint + 1. A row beyond 60 is code 9 at the caller's site.
float smallestInRow(const Pipes& pipes, std::int16_t Nt, HeadColumn column, int row);

// The largest value, in the same way: pipe 1's, replaced by pipe 2's when that is larger, then by
// pipe 3's when that is not smaller.
float largestInRow(const Pipes& pipes, std::int16_t Nt, HeadColumn column, int row);

// Whether the head bound of a parallel or branched diverging connection is too close to zero for
// a grid (|Hmin| <= 0.01), so that the user sets it by hand.
bool needsManualBound(float Hmin);

}  // namespace hydraulics

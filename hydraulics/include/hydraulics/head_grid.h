// The common head grid of the parallel and branched connections and the flows of a pipe on it: the
// grid heads row by row, the interval search on one head column of the pipe's curve and the
// linear interpolation of the flow in it.
#pragma once

#include <cstdint>
#include <optional>

#include "datafiles/curve.h"

namespace hydraulics {

// Which way the search walks the head column from row 1.
enum class HeadOrder {
  kRising,   // on while the head is at or above the head of the next row (head loss, required head)
  kFalling,  // on while the head is at or below the head of the next row (available head)
};

// The lower row j of the interval of column H that holds the head h: j = 1, then j moves on while
// h passes H(j + 1) in the given order; it may move on from rows up to lastJ (the rows after the
// curve read as 0 and take part). Empty when the search would have to move on from lastJ: the
// head lies beyond the curve. Rows beyond 60 are code 9.
std::optional<std::int16_t> findHeadRow(const datafiles::CurveColumn& H, float h, HeadOrder order,
                                        int lastJ);

// The flow at head h on the straight line through rows j and j + 1 of the columns Q and H,
// evaluated as (Q(j+1) - Q(j)) / (H(j+1) - H(j)) * (h - H(j)) + Q(j) and stored as a real.
// Equal heads in the two rows are a division by zero (code 11).
float flowAtHead(const datafiles::CurveColumn& Q, const datafiles::CurveColumn& H, int j, float h);

// The grid of heads of a connection, one head a row: rising from 0 by dH (the head losses of the
// parallel connection, the required heads of the diverging one) or falling from Hmax by dH (the
// available heads of the converging connection). The order is also the one the interval search
// walks the pipes' head columns in.
struct HeadGrid {
  HeadOrder order = HeadOrder::kRising;
  float dH = 0;    // the step
  float Hmax = 0;  // the first head of a falling grid; a rising grid starts at 0
};

// The grid head of row i, stored as a real: dH × (i − 1) rising, Hmax − dH × (i − 1) falling.
float gridHead(const HeadGrid& grid, int i);

// Whether the flows that come out negative stay as they are (parallel) or are taken as 0 (the
// branches of a branched connection).
enum class NegativeFlows { kKept, kZero };

// The flows of one pipe at the grid heads of rows 1 ... Nint + 1, into flows: row by row the grid
// head, its interval on the pipe's head column (findHeadRow in the grid's order, up to lastJ) and
// the flow interpolated in it (flowAtHead). False when a grid head lies beyond the pipe's curve;
// the rows before it are then filled, the others not. Faults at the caller's site.
bool flowsOnGrid(const datafiles::Curve& pipe, datafiles::CurveColumn datafiles::Curve::*column,
                 const HeadGrid& grid, std::int16_t Nint, int lastJ, NegativeFlows negative,
                 datafiles::CurveColumn& flows);

}  // namespace hydraulics

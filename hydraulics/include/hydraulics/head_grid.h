// The flow of a pipe at a head of the common head grid of the parallel and branched connections:
// the interval search on one head column of the pipe's curve and the linear interpolation of the
// flow in it.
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

}  // namespace hydraulics

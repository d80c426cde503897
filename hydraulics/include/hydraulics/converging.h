// The branched converging connection: two or three branches deliver into one node at its head; the
// flow out of the node is the sum of the branch flows at that head. The branches' available-head
// curves give the connection's available-head curve on a grid of heads falling from the highest
// starting available head to the highest final one, which every branch's curve reaches.
#pragma once

#include <cstdint>

#include "hydraulics/connection.h"

namespace hydraulics {

// The range of the grid: Hmax the largest first-row available head Hrasp(1), Hmin the largest
// last-row one Hrasp(Nint + 1), of branches 1 and 2 and of branch 3 too whenever Nt is not 2 (each
// branch 1's value, replaced by branch 2's when larger, then by branch 3's when not smaller). So
// no grid head lies below a branch's last row, where its curve ends.
struct HeadRange {
  float Hmin = 0;
  float Hmax = 0;
};
HeadRange convergingRange(const Pipes& pipes, std::int16_t Nt, std::int16_t Nint);

// The connection on the grid of heads Hmax − dH × (I − 1), dH = (Hmax − Hmin) / Nint − 0.0001:
// Hrasp is the grid head and Q the sum of the branch flows at it (branches 1 and 2, and 3 when Nt
// is 3 or more), each interpolated on the branch's available-head curve and taken as 0 where it
// comes out negative; Hw and Hpotr stay 0. |dH| < 0.01, or a grid head beyond branch 1's curve,
// is the stop kConvergingStep showing dH; beyond branch 2's or 3's curve their own stops (branch
// 3's search tests one more zero row). Nint = 0, and equal heads in the two rows of an interval,
// are code 11.
ConnectionOutcome connectConverging(const Pipes& pipes, std::int16_t Nt, std::int16_t Nint,
                                    const HeadRange& range);

}  // namespace hydraulics

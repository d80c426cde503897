// The grid heads, the interval search and the interpolation on a head column.
#include "hydraulics/head_grid.h"

#include "numbers/fault.h"

namespace hydraulics {

std::optional<std::int16_t> findHeadRow(const datafiles::CurveColumn& H, float h, HeadOrder order,
                                        int lastJ) {
  std::int16_t j = 1;
  for (;;) {
    const float next = H(j + 1);
    // Equality moves on too: in a rising column 5, 5, 6 a head of 5 lands on rows 2 and 3, while 0
    // stays on the equal rows 1 and 2, where flowAtHead's divisor is zero.
    const bool passes = order == HeadOrder::kRising ? h >= next : h <= next;
    if (!passes) return j;
    // Tested only after row j + 1 was read, so the search reads up to row lastJ + 1 before giving
    // up.
    if (j >= lastJ) return std::nullopt;
    ++j;
  }
}

float flowAtHead(const datafiles::CurveColumn& Q, const datafiles::CurveColumn& H, int j, float h) {
  using Real = long double;
  // Widening the first operand keeps the differences in long double, with one rounding at the end.
  return numbers::toReal(numbers::checkedDivide(Real(Q(j + 1)) - Q(j), Real(H(j + 1)) - H(j)) *
                             (Real(h) - H(j)) +
                         Q(j));
}

float gridHead(const HeadGrid& grid, int i) {
  using Real = long double;
  if (grid.order == HeadOrder::kRising) return numbers::toReal(Real(grid.dH) * (i - 1));
  return numbers::toReal(Real(grid.Hmax) - Real(grid.dH) * (i - 1));
}

bool flowsOnGrid(const datafiles::Curve& pipe, datafiles::CurveColumn datafiles::Curve::*column,
                 const HeadGrid& grid, std::int16_t Nint, int lastJ, NegativeFlows negative,
                 datafiles::CurveColumn& flows) {
  const datafiles::CurveColumn& H = pipe.*column;
  for (int i = 1; i <= Nint + 1; ++i) {
    const float h = gridHead(grid, i);
    // Each search restarts at row 1, so no row depends on the one before.
    const auto j = findHeadRow(H, h, grid.order, lastJ);
    if (!j) return false;
    flows(i) = flowAtHead(pipe.Q, H, *j, h);
    if (negative == NegativeFlows::kZero && flows(i) < 0) flows(i) = 0;
  }
  return true;
}

}  // namespace hydraulics

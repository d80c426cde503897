// The interval search and interpolation on a head column.
#include "hydraulics/head_grid.h"

#include "numbers/fault.h"

namespace hydraulics {

std::optional<std::int16_t> findHeadRow(const datafiles::CurveColumn& H, float h, HeadOrder order,
                                        int lastJ) {
  std::int16_t j = 1;
  for (;;) {
    const float next = H(j + 1);
    const bool passes = order == HeadOrder::kRising ? h >= next : h <= next;
    if (!passes) return j;
    if (j >= lastJ) return std::nullopt;
    ++j;
  }
}

float flowAtHead(const datafiles::CurveColumn& Q, const datafiles::CurveColumn& H, int j, float h) {
  using Real = long double;
  return numbers::toReal(numbers::checkedDivide(Real(Q(j + 1)) - Q(j), Real(H(j + 1)) - H(j)) *
                             (Real(h) - H(j)) +
                         Q(j));
}

}  // namespace hydraulics

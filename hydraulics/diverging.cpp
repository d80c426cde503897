// The branched diverging connection.
#include "hydraulics/diverging.h"

#include "hydraulics/head_grid.h"
#include "numbers/fault.h"
#include "sites.h"

namespace hydraulics {

namespace {

using Real = long double;

}  // namespace

// Row Nint + 1 is the last row of a branch's curve, so the smallest Hpotr there is the highest
// head that no branch's last row falls short of.
float divergingBound(const Pipes& pipes, std::int16_t Nt, std::int16_t Nint) {
  const numbers::At at(site::kDivergingBound);
  return smallestInRow(pipes, Nt, &datafiles::Curve::Hpotr, Nint + 1);
}

ConnectionOutcome connectDiverging(const Pipes& pipes, std::int16_t Nt, std::int16_t Nint,
                                   float Hmin) {
  HeadGrid grid{HeadOrder::kRising};
  {
    const numbers::At at(site::kDivergingStep);
    // The 0.0001 taken off keeps Nint steps a little short of Hmin: with Hmin 20 and Nint 10 the
    // step is 1.9999, and ten of them reach 19.999.
    grid.dH = numbers::toReal(numbers::checkedDivide(Hmin, Nint) - 0.0001);
  }
  static constexpr ConnectionStop::Kind kStops[3] = {ConnectionStop::kDivergingBranch1,
                                                     ConnectionStop::kDivergingBranch2,
                                                     ConnectionStop::kDivergingBranch3};
  // Any Nt up to 2 counts as two branches, so pipes must hold at least two entries.
  const int branches = Nt > 2 ? 3 : 2;
  datafiles::CurveColumn flows[3];
  for (int k = 1; k <= branches; ++k) {
    // Branch 3's search tests one more zero row.
    const numbers::At at(site::kDivergingFlows);
    // The first branch whose flows cannot be found ends the connection, with the stop kind of that
    // branch.
    if (!flowsOnGrid(pipes[static_cast<std::size_t>(k - 1)], &datafiles::Curve::Hpotr, grid, Nint,
                     k == 3 ? Nint + 3 : Nint + 2, NegativeFlows::kZero, flows[k - 1]))
      return ConnectionStop{kStops[k - 1]};
  }

  const numbers::At at(site::kDivergingRows);
  datafiles::Curve c;
  c.Nint = Nint;
  for (int I = 1; I <= Nint + 1; ++I) {
    c.Hpotr(I) = gridHead(grid, I);
    Real q = Real(flows[1](I)) + flows[0](I);
    // flows[2] is filled only with three branches, so it is read only then.
    if (branches == 3) q += flows[2](I);
    c.Q(I) = numbers::toReal(q);
  }
  return c;
}

}  // namespace hydraulics

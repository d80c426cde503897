// The branched converging connection.
#include "hydraulics/converging.h"

#include <cmath>

#include "hydraulics/head_grid.h"
#include "numbers/fault.h"
#include "sites.h"

namespace hydraulics {

namespace {

using Real = long double;

}  // namespace

HeadRange convergingRange(const Pipes& pipes, std::int16_t Nt, std::int16_t Nint) {
  const numbers::At at(site::kConvergingRange);
  HeadRange r;
  r.Hmax = largestInRow(pipes, Nt, &datafiles::Curve::Hrasp, 1);
  // The bottom is the highest last-row available head, so that every branch's curve covers every
  // grid head: below a branch's last row its flow would follow the line to the origin instead.
  r.Hmin = largestInRow(pipes, Nt, &datafiles::Curve::Hrasp, Nint + 1);
  return r;
}

ConnectionOutcome connectConverging(const Pipes& pipes, std::int16_t Nt, std::int16_t Nint,
                                    const HeadRange& range) {
  HeadGrid grid{HeadOrder::kFalling, 0, range.Hmax};
  {
    const numbers::At at(site::kConvergingStep);
    grid.dH = numbers::toReal(numbers::checkedDivide(Real(range.Hmax) - range.Hmin, Nint) - 0.0001);
  }
  const ConnectionStop stepTooSmall{ConnectionStop::kConvergingStep, grid.dH};
  if (std::fabs(Real(grid.dH)) < 0.01) return stepTooSmall;
  static constexpr ConnectionStop::Kind kStops[3] = {ConnectionStop::kConvergingStep,
                                                     ConnectionStop::kConvergingBranch2,
                                                     ConnectionStop::kConvergingBranch3};
  const int branches = Nt <= 2 ? 2 : 3;
  datafiles::CurveColumn flows[3];
  for (int k = 1; k <= branches; ++k) {
    // Branch 3's search tests one more zero row.
    const numbers::At at(site::kConvergingFlows);
    if (!flowsOnGrid(pipes[static_cast<std::size_t>(k - 1)], &datafiles::Curve::Hrasp, grid, Nint,
                     k == 3 ? Nint + 3 : Nint + 2, NegativeFlows::kZero, flows[k - 1]))
      return k == 1 ? stepTooSmall : ConnectionStop{kStops[k - 1]};
  }

  const numbers::At at(site::kConvergingRows);
  datafiles::Curve c;
  c.Nint = Nint;
  for (int I = 1; I <= Nint + 1; ++I) {
    c.Hrasp(I) = gridHead(grid, I);
    const Real q = Real(flows[1](I)) + flows[0](I);
    c.Q(I) = numbers::toReal(branches == 3 ? q + flows[2](I) : q);
  }
  return c;
}

}  // namespace hydraulics

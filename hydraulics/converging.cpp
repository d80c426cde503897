// The branched converging connection.
#include "hydraulics/converging.h"

#include <cmath>

#include "hydraulics/head_grid.h"
#include "numbers/fault.h"
#include "sites.h"

namespace hydraulics {

namespace {

using Real = long double;

// The grid head of row I.
float gridHead(const HeadRange& range, float dH, int I) {
  return numbers::toReal(Real(range.Hmax) - Real(dH) * (I - 1));
}

// Branch k's (1 ... 3) flows at the grid heads, negative flows as 0; false when a grid head lies
// beyond its curve.
bool branchFlows(const datafiles::Curve& p, int k, std::int16_t Nint, const HeadRange& range,
                 float dH, datafiles::CurveColumn& flows) {
  const numbers::At at(site::kConvergingFlows);
  const int lastJ = k == 3 ? Nint + 3 : Nint + 2;
  for (int I = 1; I <= Nint + 1; ++I) {
    const float h = gridHead(range, dH, I);
    const auto j = findHeadRow(p.Hrasp, h, HeadOrder::kFalling, lastJ);
    if (!j) return false;
    flows(I) = flowAtHead(p.Q, p.Hrasp, *j, h);
    if (flows(I) < 0) flows(I) = 0;
  }
  return true;
}

}  // namespace

HeadRange convergingRange(const Pipes& pipes, std::int16_t Nt, std::int16_t Nint) {
  const numbers::At at(site::kConvergingRange);
  const int last = Nint + 1;
  HeadRange r;
  r.Hmax = pipes[0].Hrasp(1);
  if (r.Hmax < pipes[1].Hrasp(1)) r.Hmax = pipes[1].Hrasp(1);
  if (Nt != 2 && r.Hmax <= pipes[2].Hrasp(1)) r.Hmax = pipes[2].Hrasp(1);
  r.Hmin = pipes[0].Hrasp(last);
  if (r.Hmin > pipes[1].Hrasp(last)) r.Hmin = pipes[1].Hrasp(last);
  if (Nt != 2 && r.Hmin >= pipes[2].Hrasp(last)) r.Hmin = pipes[2].Hrasp(last);
  return r;
}

ConnectionOutcome connectConverging(const Pipes& pipes, std::int16_t Nt, std::int16_t Nint,
                                    const HeadRange& range) {
  float dH;
  {
    const numbers::At at(site::kConvergingStep);
    dH = numbers::toReal(numbers::checkedDivide(Real(range.Hmax) - range.Hmin, Nint) - 0.0001);
  }
  const ConnectionStop stepTooSmall{ConnectionStop::kConvergingStep, dH};
  if (std::fabs(Real(dH)) < 0.01) return stepTooSmall;
  static constexpr ConnectionStop::Kind kStops[3] = {ConnectionStop::kConvergingStep,
                                                     ConnectionStop::kConvergingBranch2,
                                                     ConnectionStop::kConvergingBranch3};
  const int branches = Nt <= 2 ? 2 : 3;
  datafiles::CurveColumn flows[3];
  for (int k = 1; k <= branches; ++k)
    if (!branchFlows(pipes[static_cast<std::size_t>(k - 1)], k, Nint, range, dH, flows[k - 1]))
      return k == 1 ? stepTooSmall : ConnectionStop{kStops[k - 1]};

  const numbers::At at(site::kConvergingRows);
  datafiles::Curve c;
  c.Nint = Nint;
  for (int I = 1; I <= Nint + 1; ++I) {
    c.Hrasp(I) = gridHead(range, dH, I);
    const Real q = Real(flows[1](I)) + flows[0](I);
    c.Q(I) = numbers::toReal(branches == 3 ? q + flows[2](I) : q);
  }
  return c;
}

}  // namespace hydraulics

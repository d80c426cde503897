// The branched diverging connection.
#include "hydraulics/diverging.h"

#include "hydraulics/head_grid.h"
#include "numbers/fault.h"
#include "sites.h"

namespace hydraulics {

namespace {

using Real = long double;

// The grid head of row I.
float gridHead(float dH, int I) { return numbers::toReal(Real(dH) * (I - 1)); }

// Branch k's (1 ... 3) flows at the grid heads, negative flows as 0; false when a grid head lies
// beyond its curve.
bool branchFlows(const datafiles::Curve& p, int k, std::int16_t Nint, float dH,
                 datafiles::CurveColumn& flows) {
  const numbers::At at(site::kDivergingFlows);
  const int lastJ = k == 3 ? Nint + 3 : Nint + 2;
  for (int I = 1; I <= Nint + 1; ++I) {
    const float h = gridHead(dH, I);
    const auto j = findHeadRow(p.Hpotr, h, HeadOrder::kRising, lastJ);
    if (!j) return false;
    flows(I) = flowAtHead(p.Q, p.Hpotr, *j, h);
    if (flows(I) < 0) flows(I) = 0;
  }
  return true;
}

}  // namespace

float divergingBound(const Pipes& pipes, std::int16_t Nt, std::int16_t Nint) {
  const numbers::At at(site::kDivergingBound);
  const int last = Nint + 1;
  float Hmin = pipes[0].Hpotr(last);
  if (Hmin > pipes[1].Hpotr(last)) Hmin = pipes[1].Hpotr(last);
  if (Nt != 2 && Hmin >= pipes[2].Hpotr(last)) Hmin = pipes[2].Hpotr(last);
  return Hmin;
}

ConnectionOutcome connectDiverging(const Pipes& pipes, std::int16_t Nt, std::int16_t Nint,
                                   float Hmin) {
  float dH;
  {
    const numbers::At at(site::kDivergingStep);
    dH = numbers::toReal(numbers::checkedDivide(Hmin, Nint) - 0.0001);
  }
  static constexpr ConnectionStop::Kind kStops[3] = {ConnectionStop::kDivergingBranch1,
                                                     ConnectionStop::kDivergingBranch2,
                                                     ConnectionStop::kDivergingBranch3};
  const int branches = Nt > 2 ? 3 : 2;
  datafiles::CurveColumn flows[3];
  for (int k = 1; k <= branches; ++k)
    if (!branchFlows(pipes[static_cast<std::size_t>(k - 1)], k, Nint, dH, flows[k - 1]))
      return ConnectionStop{kStops[k - 1]};

  const numbers::At at(site::kDivergingRows);
  datafiles::Curve c;
  c.Nint = Nint;
  for (int I = 1; I <= Nint + 1; ++I) {
    c.Hpotr(I) = gridHead(dH, I);
    Real q = Real(flows[1](I)) + flows[0](I);
    if (branches == 3) q += flows[2](I);
    c.Q(I) = numbers::toReal(q);
  }
  return c;
}

}  // namespace hydraulics

// The parallel connection.
#include "hydraulics/parallel.h"

#include "hydraulics/head_grid.h"
#include "numbers/fault.h"
#include "sites.h"

namespace hydraulics {

namespace {

using Real = long double;

// Pipe k's flows at the grid heads into flows; false when a grid head lies beyond its curve.
bool pipeFlows(const datafiles::Curve& p, std::int16_t Nint, float dH,
               datafiles::CurveColumn& flows) {
  const numbers::At at(site::kParallelFlows);
  for (int i = 1; i <= Nint + 1; ++i) {
    const float h = numbers::toReal(Real(dH) * (i - 1));
    const auto j = findHeadRow(p.Hw, h, HeadOrder::kRising, Nint + 2);
    if (!j) return false;
    flows(i) = flowAtHead(p.Q, p.Hw, *j, h);
  }
  return true;
}

}  // namespace

float parallelBound(const Pipes& pipes, std::int16_t Nt, std::int16_t Nint) {
  const numbers::At at(site::kParallelBound);
  const int last = Nint + 1;
  float Hmin = pipes[0].Hw(last);
  if (pipes[0].Hw(last) > pipes[1].Hw(last)) Hmin = pipes[1].Hw(last);
  if (Nt != 2 && Hmin >= pipes[2].Hw(last)) Hmin = pipes[2].Hw(last);
  return Hmin;
}

ConnectionOutcome connectParallel(const Pipes& pipes, std::int16_t Nt, std::int16_t Nint,
                                  float Hmin) {
  float dH;
  {
    const numbers::At at(site::kParallelStep);
    dH = numbers::toReal(numbers::checkedDivide(Hmin, Nint) - 0.0001);
  }
  static constexpr ConnectionStop::Kind kStops[3] = {ConnectionStop::kParallelPipe1,
                                                     ConnectionStop::kParallelPipe2,
                                                     ConnectionStop::kParallelPipe3};
  const int pipesSummed = Nt <= 2 ? 2 : 3;
  datafiles::CurveColumn flows[3];
  for (int k = 0; k < pipesSummed; ++k)
    if (!pipeFlows(pipes[static_cast<std::size_t>(k)], Nint, dH, flows[k]))
      return ConnectionStop{kStops[k]};

  const numbers::At at(site::kParallelRows);
  const datafiles::Curve& first = pipes[0];
  datafiles::Curve c;
  c.Nint = Nint;
  for (int i = 1; i <= Nint + 1; ++i) {
    c.Hw(i) = numbers::toReal(Real(dH) * (i - 1));
    const Real q = Real(flows[1](i)) + flows[0](i);
    c.Q(i) = numbers::toReal(pipesSummed == 3 ? q + flows[2](i) : q);
    // Pipe 1's first-row heads already hold its rise Z2 - Z1.
    c.Hpotr(i) = numbers::toReal(Real(first.Hpotr(1)) + c.Hw(i));
    c.Hrasp(i) = numbers::toReal(Real(first.Hrasp(1)) - c.Hw(i));
  }
  return c;
}

}  // namespace hydraulics

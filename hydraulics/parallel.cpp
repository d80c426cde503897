// The parallel connection.
#include "hydraulics/parallel.h"

#include "hydraulics/head_grid.h"
#include "numbers/fault.h"
#include "sites.h"

namespace hydraulics {

namespace {

using Real = long double;

}  // namespace

// Takes the smallest head loss that the pipes reach in row Nint + 1, since a common head above it
// would lie past that row of some pipe.
float parallelBound(const Pipes& pipes, std::int16_t Nt, std::int16_t Nint) {
  const numbers::At at(site::kParallelBound);
  return smallestInRow(pipes, Nt, &datafiles::Curve::Hw, Nint + 1);
}

ConnectionOutcome connectParallel(const Pipes& pipes, std::int16_t Nt, std::int16_t Nint,
                                  float Hmin) {
  HeadGrid grid{HeadOrder::kRising};
  {
    const numbers::At at(site::kParallelStep);
    // With Hmin 10 and Nint 20 the step is 0.4999, so 20 steps span 9.998 and stay short of Hmin.
    grid.dH = numbers::toReal(numbers::checkedDivide(Hmin, Nint) - 0.0001);
  }
  static constexpr ConnectionStop::Kind kStops[3] = {ConnectionStop::kParallelPipe1,
                                                     ConnectionStop::kParallelPipe2,
                                                     ConnectionStop::kParallelPipe3};
  // Nt of 1 or less still reads two pipes, and above 3 only three.
  const int pipesSummed = Nt <= 2 ? 2 : 3;
  datafiles::CurveColumn flows[3];
  for (int k = 0; k < pipesSummed; ++k) {
    const numbers::At at(site::kParallelFlows);
    // Each pipe's flows are found at the same grid heads, so that they can be added row by row;
    // the first pipe that fails ends the connection without a curve.
    if (!flowsOnGrid(pipes[static_cast<std::size_t>(k)], &datafiles::Curve::Hw, grid, Nint,
                     Nint + 2, NegativeFlows::kKept, flows[k]))
      return ConnectionStop{kStops[k]};
  }

  const numbers::At at(site::kParallelRows);
  const datafiles::Curve& first = pipes[0];
  datafiles::Curve c;
  c.Nint = Nint;
  for (int i = 1; i <= Nint + 1; ++i) {
    c.Hw(i) = gridHead(grid, i);
    const Real q = Real(flows[1](i)) + flows[0](i);
    c.Q(i) = numbers::toReal(pipesSummed == 3 ? q + flows[2](i) : q);
    // Pipe 1's first-row heads already hold its rise Z2 - Z1.
    c.Hpotr(i) = numbers::toReal(Real(first.Hpotr(1)) + c.Hw(i));
    // Only pipe 1 sets the end heads: its 50 less a loss of 4 gives 46.
    c.Hrasp(i) = numbers::toReal(Real(first.Hrasp(1)) - c.Hw(i));
  }
  return c;
}

}  // namespace hydraulics

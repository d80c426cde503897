// The series connection.
#include "hydraulics/series.h"

#include "numbers/fault.h"
#include "sites.h"

namespace hydraulics {

namespace {

using Real = long double;

// Adds the head loss and the rise of pipe p (2 or 3), taken at the flows of pipe 1, into the
// combined curve c, which holds pipe 1 (with pipe 2 when p is 3) before the call.
void addUpstreamPipe(const Pipes& pipes, int p, std::int16_t Nint, datafiles::Curve& c) {
  const numbers::At at(site::kSeriesRows);
  const datafiles::Curve& first = pipes[0];
  const datafiles::Curve& added = pipes[static_cast<std::size_t>(p - 1)];
  const int rows = Nint + 1;
  // The head loss of the added pipe at each flow of pipe 1: its own row's where the flows agree.
  datafiles::CurveColumn hwInt;
  for (int i = 1; i <= rows; ++i) hwInt(i) = added.Hw(i);
  for (int i = 1; i <= rows; ++i) {
    const float q = first.Q(i);
    if (q != added.Q(i)) {
      const numbers::At interpolation(site::kSeriesInterpolation);
      // A one-point curve has no interval: its slope is a division by zero.
      if (Nint < 1)
        numbers::raiseFault(numbers::kDivisionByZero, "a curve of one point has no interval");
      const int k = seriesBracket(added.Q, q, Nint);
      hwInt(i) = numbers::toReal(numbers::checkedDivide(Real(added.Hw(k)) - added.Hw(k - 1),
                                                        Real(added.Q(k)) - added.Q(k - 1)) *
                                     (Real(q) - added.Q(k - 1)) +
                                 added.Hw(k - 1));
    }
    const Real rise = Real(added.Z2) - added.Z1;
    c.Q(i) = q;
    c.Hw(i) = numbers::toReal(Real(hwInt(i)) + (p == 2 ? first.Hw(i) : c.Hw(i)));
    c.Hpotr(i) = numbers::toReal((Real(hwInt(i)) + (p == 2 ? first.Hpotr(i) : c.Hpotr(i))) + rise);
    c.Hrasp(i) = numbers::toReal((Real(p == 2 ? first.Hrasp(i) : c.Hrasp(i)) - hwInt(i)) - rise);
  }
}

}  // namespace

int seriesBracket(const datafiles::CurveColumn& Q, float q, int Nint) {
  int k = 2;
  while (k < Nint && !(q < Q(k))) ++k;
  return k;
}

ConnectionOutcome connectSeries(const Pipes& pipes, std::int16_t Nt, std::int16_t Nint) {
  datafiles::Curve c;
  c.Nint = Nint;
  if (Nt <= 1) {
    const numbers::At at(site::kSeriesRows);
    const datafiles::Curve& p = pipes[0];
    for (int i = 1; i <= Nint + 1; ++i) {
      c.Q(i) = p.Q(i);
      c.Hw(i) = p.Hw(i);
      c.Hpotr(i) = p.Hpotr(i);
      c.Hrasp(i) = p.Hrasp(i);
    }
    return c;
  }
  addUpstreamPipe(pipes, 2, Nint, c);
  if (Nt == 2) return c;
  addUpstreamPipe(pipes, 3, Nint, c);
  if (Nt >= 4) return ConnectionStop{ConnectionStop::kSeriesFourPipes};
  return c;
}

}  // namespace hydraulics

// The series connection.
#include "series.h"

#include "numbers/cp866.h"

namespace joincurve {

namespace {

using Real = long double;

// Adds the head loss and the rise of pipe p (2 or 3), taken at the flows of pipe 1, into the
// combined curve; hwInt receives the pipe's head losses at those flows. The combined curve
// holds pipe 1 (with pipe 2 when p is 3) before the call.
void addUpstreamPipe(JoinState& s, int p, CurveTable& hwInt) {
  const PipeRecord& first = s.pipe(1);
  const PipeRecord& added = s.pipe(p);
  CurveColumns& c = s.SoedCurve;
  const int rows = s.Nint + 1;
  for (int i = 1; i <= rows; ++i) hwInt(i) = added.Hw(i);
  for (int i = 1; i <= rows; ++i) {
    const float q = first.Q(i);
    if (q != added.Q(i)) {
      // A one-point curve has no interval: its slope is a division by zero.
      if (s.Nint < 1) console::raise(console::kDivisionByZero);
      const int k = seriesBracket(added.Q, q, s.Nint);
      hwInt(i) = console::toReal(
          console::div(Real(added.Hw(k)) - added.Hw(k - 1), Real(added.Q(k)) - added.Q(k - 1)) *
              (Real(q) - added.Q(k - 1)) +
          added.Hw(k - 1));
    }
    const Real rise = Real(added.Z2) - added.Z1;
    c.Q(i) = q;
    c.Hw(i) = console::toReal(Real(hwInt(i)) + (p == 2 ? first.Hw(i) : c.Hw(i)));
    c.Hpotr(i) = console::toReal((Real(hwInt(i)) + (p == 2 ? first.Hpotr(i) : c.Hpotr(i))) + rise);
    c.Hrasp(i) = console::toReal((Real(p == 2 ? first.Hrasp(i) : c.Hrasp(i)) - hwInt(i)) - rise);
  }
}

}  // namespace

int seriesBracket(const CurveTable& Q, float q, int Nint) {
  int k = 2;
  while (k < Nint && !(q < Q(k))) ++k;
  return k;
}

void connectSeries(console::Console& con, JoinState& s) {
  s.SoedTitle = console::cp866("ПОСЛЕДОВАТЕЛЬНОЕ СОЕДИНЕНИЕ ИЛИ ОДНА ТPУБА");
  CurveColumns& c = s.SoedCurve;
  if (s.Nt <= 1) {
    const PipeRecord& p = s.pipe(1);
    for (int i = 1; i <= s.Nint + 1; ++i) {
      c.Q(i) = p.Q(i);
      c.Hw(i) = p.Hw(i);
      c.Hpotr(i) = p.Hpotr(i);
      c.Hrasp(i) = p.Hrasp(i);
    }
    return;
  }
  addUpstreamPipe(s, 2, s.HwInt2);
  if (s.Nt == 2) return;
  addUpstreamPipe(s, 3, s.HwInt3);
  if (s.Nt >= 4) {
    con.print(console::cp866("STOP --> A292 (Nt% > 3) "));
    con.endLine();
    con.stop();
  }
}

}  // namespace joincurve

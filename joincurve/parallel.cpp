// The parallel connection.
#include "parallel.h"

#include <cmath>

#include "numbers/cp866.h"
#include "head_grid.h"
#include "manual_bound.h"

namespace joincurve {

namespace {

using Real = long double;

// Hmin typed by the user when the curves give no usable bound: the last three head losses of
// each pipe and Nt are shown for orientation.
void askHeadBound(console::Console& con, JoinState& s) {
  askManualBound(con, s,
                 {"Нужна pучная коppекция для задания шага по ", "НАПОPУ --> (Hw) ",
                  &CurveColumns::Hw, 4, "Укажите Hmin="});
}

// Pipe k's flows at the grid heads, into its Qbranch table; a grid head beyond its curve stops
// the program with the pipe's message.
void pipeFlows(console::Console& con, JoinState& s, int k) {
  static const char* const stops[3] = {"STOP A312", "STOP A322", "STOP --> A352"};
  const PipeRecord& p = s.pipe(k);
  CurveTable& flows = s.qbranch(k);
  for (int i = 1; i <= s.Nint + 1; ++i) {
    s.Hgrid(i) = console::toReal(Real(s.dH) * (i - 1));
    const auto j = findHeadRow(p.Hw, s.Hgrid(i), HeadOrder::kRising, s.Nint + 2);
    if (!j) {
      con.print(stops[k - 1]);
      con.endLine();
      con.stop();
    }
    flows(i) = flowAtHead(p.Q, p.Hw, *j, s.Hgrid(i));
  }
}

// The connection's heads at row i: pipe 1's first-row required and available heads, which
// already hold its rise Z2 - Z1, plus and minus the common head loss.
void connectionHeads(JoinState& s, int i) {
  const PipeRecord& first = s.pipe(1);
  CurveColumns& c = s.SoedCurve;
  c.Hpotr(i) = console::toReal(Real(first.Hpotr(1)) + c.Hw(i));
  c.Hrasp(i) = console::toReal(Real(first.Hrasp(1)) - c.Hw(i));
}

}  // namespace

void connectParallel(console::Console& con, JoinState& s) {
  s.SoedTitle = console::cp866("ПАPАЛЛЕЛЬНОЕ СОЕДИНЕНИЕ");
  const int last = s.Nint + 1;
  s.Hmin = s.pipe(1).Hw(last);
  if (s.pipe(1).Hw(last) > s.pipe(2).Hw(last)) s.Hmin = s.pipe(2).Hw(last);
  if (s.Nt != 2 && s.Hmin >= s.pipe(3).Hw(last)) s.Hmin = s.pipe(3).Hw(last);
  con.print("Hmin=");
  con.printNumber(s.Hmin);
  con.endLine();
  con.pause(0.5);
  if (std::fabs(Real(s.Hmin)) <= 0.01) askHeadBound(con, s);

  s.dH = console::toReal(console::div(s.Hmin, s.Nint) - 0.0001);
  pipeFlows(con, s, 1);
  pipeFlows(con, s, 2);
  CurveColumns& c = s.SoedCurve;
  if (s.Nt <= 2) {
    for (int i = 1; i <= last; ++i) {
      c.Hw(i) = s.Hgrid(i);
      c.Q(i) = console::toReal(Real(s.Qbranch2(i)) + s.Qbranch1(i));
      connectionHeads(s, i);
      con.printNumber(i);
      con.zone();
      con.printNumber(c.Hw(i));
      con.zone();
      con.printNumber(c.Q(i));
      con.endLine();
    }
    return;
  }
  pipeFlows(con, s, 3);
  for (int i = 1; i <= last; ++i) {
    c.Hw(i) = s.Hgrid(i);
    c.Q(i) = console::toReal((Real(s.Qbranch2(i)) + s.Qbranch1(i)) + s.Qbranch3(i));
    connectionHeads(s, i);
  }
}

}  // namespace joincurve

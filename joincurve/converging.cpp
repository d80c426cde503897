// The branched converging connection.
#include "converging.h"

#include <cmath>

#include "numbers/cp866.h"
#include "head_grid.h"

namespace joincurve {

namespace {

using Real = long double;

// The stop of a head range too small for the grid, or of a grid head beyond branch 1's curve.
[[noreturn]] void stopStepTooSmall(console::Console& con, const JoinState& s) {
  con.print("STOP --> A512  (+ dH=0) ");
  con.printNumber(s.dH);
  con.endLine();
  con.stop();
}

// The grid head of row I.
float gridHead(const JoinState& s, int I) {
  return console::toReal(Real(s.Hmax) - Real(s.dH) * (I - 1));
}

// Branch k's flows at the grid heads into its Qbranch table, negative flows as 0. The search of
// branch 3 tests one more zero row after the curve than those of branches 1 and 2.
void branchFlows(console::Console& con, JoinState& s, int k) {
  const PipeRecord& p = s.pipe(k);
  CurveTable& flows = s.qbranch(k);
  const int lastJ = k == 3 ? s.Nint + 3 : s.Nint + 2;
  for (int I = 1; I <= s.Nint + 1; ++I) {
    s.Hgrid(I) = gridHead(s, I);
    const auto j = findHeadRow(p.Hrasp, s.Hgrid(I), HeadOrder::kFalling, lastJ);
    if (!j) {
      if (k == 1) stopStepTooSmall(con, s);
      con.print(k == 2 ? "STOP --> A522" : "STOP -- > A552");
      con.endLine();
      con.stop();
    }
    flows(I) = flowAtHead(p.Q, p.Hrasp, *j, s.Hgrid(I));
    if (flows(I) < 0) flows(I) = 0;
  }
}

}  // namespace

void connectConverging(console::Console& con, JoinState& s) {
  s.SoedTitle = console::cp866("PАЗВЕТВЛЕННОЕ СХОДЯЩЕЕСЯ СОЕДИНЕНИЕ");
  const int last = s.Nint + 1;
  s.Hmax = s.pipe(1).Hrasp(1);
  if (s.Hmax < s.pipe(2).Hrasp(1)) s.Hmax = s.pipe(2).Hrasp(1);
  if (s.Nt != 2 && s.Hmax <= s.pipe(3).Hrasp(1)) s.Hmax = s.pipe(3).Hrasp(1);
  s.Hmin = s.pipe(1).Hrasp(last);
  if (s.Hmin > s.pipe(2).Hrasp(last)) s.Hmin = s.pipe(2).Hrasp(last);
  if (s.Nt != 2 && s.Hmin >= s.pipe(3).Hrasp(last)) s.Hmin = s.pipe(3).Hrasp(last);
  con.print("Hmin=");
  con.printNumber(s.Hmin);
  con.print("Hmax=");
  con.printNumber(s.Hmax);
  con.endLine();
  con.pause(1);

  s.dH = console::toReal(console::div(Real(s.Hmax) - s.Hmin, s.Nint) - 0.0001);
  if (std::fabs(Real(s.dH)) < 0.01) stopStepTooSmall(con, s);
  branchFlows(con, s, 1);
  branchFlows(con, s, 2);
  CurveColumns& c = s.SoedCurve;
  if (s.Nt <= 2) {
    for (int I = 1; I <= last; ++I) {
      s.Hgrid(I) = gridHead(s, I);
      c.Hrasp(I) = s.Hgrid(I);
      c.Q(I) = console::toReal(Real(s.Qbranch2(I)) + s.Qbranch1(I));
    }
    return;
  }
  branchFlows(con, s, 3);
  for (int I = 1; I <= last; ++I) {
    s.Hgrid(I) = gridHead(s, I);
    c.Hrasp(I) = s.Hgrid(I);
    c.Q(I) = console::toReal((Real(s.Qbranch2(I)) + s.Qbranch1(I)) + s.Qbranch3(I));
    con.printNumber(I);
    con.zone();
    con.printNumber(c.Hrasp(I));
    con.zone();
    con.printNumber(c.Q(I));
    con.endLine();
  }
}

}  // namespace joincurve

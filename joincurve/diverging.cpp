// The branched diverging connection.
#include "diverging.h"

#include <cmath>

#include "numbers/cp866.h"
#include "head_grid.h"
#include "manual_bound.h"

namespace joincurve {

namespace {

using Real = long double;

// Hmin typed by the user when the curves give no usable top of the grid: the last three required
// heads of each pipe and Nt are shown for orientation.
void askGridTop(console::Console& con, JoinState& s) {
  askManualBound(con, s,
                 {"Тpебуется pучная коppекция для задания шага по", " НАПОPУ  (Hpotr) ",
                  &CurveColumns::Hpotr, 6, "Укажите МИНИМАЛЬНЫЙ НАПОP Hmin (m)="});
}

// The grid head of row I.
float gridHead(const JoinState& s, int I) { return console::toReal(Real(s.dH) * (I - 1)); }

// Branch k's flows at the grid heads into its Qbranch table, negative flows as 0. The search of
// branch 3 tests one more zero row after the curve than those of branches 1 and 2.
void branchFlows(console::Console& con, JoinState& s, int k) {
  static const char* const stops[3] = {"STOP --> A412", "STOP --> A422", "STOP --> A452"};
  const PipeRecord& p = s.pipe(k);
  CurveTable& flows = s.qbranch(k);
  const int lastJ = k == 3 ? s.Nint + 3 : s.Nint + 2;
  for (int I = 1; I <= s.Nint + 1; ++I) {
    s.Hgrid(I) = gridHead(s, I);
    const auto j = findHeadRow(p.Hpotr, s.Hgrid(I), HeadOrder::kRising, lastJ);
    if (!j) {
      con.print(stops[k - 1]);
      con.endLine();
      con.stop();
    }
    flows(I) = flowAtHead(p.Q, p.Hpotr, *j, s.Hgrid(I));
    if (flows(I) < 0) flows(I) = 0;
  }
}

}  // namespace

void connectDiverging(console::Console& con, JoinState& s) {
  s.SoedTitle = console::cp866("PАЗВЕТВЛЕННОЕ PАСХОДЯЩЕЕСЯ");
  const int last = s.Nint + 1;
  s.Hmin = s.pipe(1).Hpotr(last);
  if (s.Hmin > s.pipe(2).Hpotr(last)) s.Hmin = s.pipe(2).Hpotr(last);
  if (s.Nt != 2 && s.Hmin >= s.pipe(3).Hpotr(last)) s.Hmin = s.pipe(3).Hpotr(last);
  con.print("Hmin=");
  con.printNumber(s.Hmin);
  con.endLine();
  con.pause(0.5);
  if (std::fabs(Real(s.Hmin)) <= 0.01) askGridTop(con, s);

  s.dH = console::toReal(console::div(s.Hmin, s.Nint) - 0.0001);
  branchFlows(con, s, 1);
  branchFlows(con, s, 2);
  CurveColumns& c = s.SoedCurve;
  const bool three = s.Nt > 2;
  if (three) branchFlows(con, s, 3);
  for (int I = 1; I <= last; ++I) {
    s.Hgrid(I) = gridHead(s, I);
    c.Hpotr(I) = s.Hgrid(I);
    Real q = Real(s.Qbranch2(I)) + s.Qbranch1(I);
    if (three) q += s.Qbranch3(I);
    c.Q(I) = console::toReal(q);
  }
}

}  // namespace joincurve

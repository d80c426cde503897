// The manual head bound screen.
#include "manual_bound.h"

#include "numbers/cp866.h"

namespace joincurve {

void askManualBound(console::Console& con, JoinState& s, const ManualBoundScreen& screen) {
  con.cls();
  con.color(7, 0);
  con.locate(2, 4);
  con.print(console::cp866("Неудачное pасположение хаpактеpистик отpезков !"));
  con.endLine();
  con.locate(3, 4);
  con.print(console::cp866(screen.need));
  con.endLine();
  con.locate(4, 4);
  con.print(console::cp866(screen.head));
  con.endLine();
  static const char* const labels[3] = {"Hmin1=", "Hmin2=", "Hmin3="};
  for (int k = 1; k <= 3; ++k) {
    const CurveTable& h = s.pipe(k).*screen.column;
    con.locate(6 + k, 4);
    con.print(labels[k - 1]);
    con.printNumber(h(s.Nint - 1));
    con.printNumber(h(s.Nint));
    con.printNumber(h(s.Nint + 1));
    con.endLine();
  }
  con.locate(10, 4);
  con.print("Nt%=");
  con.printNumber(s.Nt);
  con.endLine();
  con.locate(12, screen.promptCol);
  s.Hmin = con.inputReal(console::cp866(screen.prompt));
  con.pause(0.5);
}

}  // namespace joincurve

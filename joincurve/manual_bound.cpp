// The manual head bound screen.
#include "manual_bound.h"

#include "numbers/cp866.h"
#include "sites.h"

namespace joincurve {

// Shows the last heads of the three pipes and returns the bound typed below them, with the texts,
// column and question site supplied by the caller, so one layout serves several connection types.
float askManualBound(console::Console& con, const hydraulics::Pipes& pipes, std::int16_t Nt,
                     std::int16_t Nint, const ManualBoundScreen& screen) {
  con.cls();
  con.color(7, 0);
  con.locate(2, 4);
  con.print(numbers::cp866("Неудачное pасположение хаpактеpистик отpезков !"));
  con.endLine();
  con.locate(3, 4);
  con.print(numbers::cp866(screen.need));
  con.endLine();
  con.locate(4, 4);
  con.print(numbers::cp866(screen.head));
  con.endLine();
  static const char* const labels[3] = {"Hmin1=", "Hmin2=", "Hmin3="};
  for (int k = 1; k <= 3; ++k) {
    const numbers::At at(site::kBoundScreen);
    // The member pointer picks the head column to show. Rows count from 1, so the curve ends at
    // row Nint + 1: Nint = 4 shows rows 3, 4 and 5.
    const datafiles::CurveColumn& h = pipes[static_cast<std::size_t>(k - 1)].*screen.column;
    con.locate(6 + k, 4);
    con.print(labels[k - 1]);
    con.printNumber(h(Nint - 1));
    con.printNumber(h(Nint));
    con.printNumber(h(Nint + 1));
    con.endLine();
  }
  con.locate(10, 4);
  con.print("Nt%=");
  con.printNumber(Nt);
  con.endLine();
  con.locate(12, screen.promptCol);
  const float Hmin = con.inputReal(numbers::cp866(screen.prompt), screen.question);
  con.pause(0.5);
  return Hmin;
}

}  // namespace joincurve

// The dialogues of the four connection types.
#include "connections.h"

#include <variant>

#include "calculation/stops.h"
#include "hydraulics/converging.h"
#include "hydraulics/diverging.h"
#include "hydraulics/parallel.h"
#include "hydraulics/series.h"
#include "manual_bound.h"
#include "numbers/cp866.h"
#include "sites.h"

namespace joincurve {

namespace {

using hydraulics::ConnectionStop;

// The message of a stop (UTF-8); the step of the converging connection shows its value after it.
const char* stopMessage(ConnectionStop::Kind kind) {
  // The differing arrows and blanks are part of the texts. The blank that ends the kConvergingStep
  // message stands before the number printed after it, in addition to the number's own sign
  // position.
  switch (kind) {
    case ConnectionStop::kSeriesFourPipes:
      return "STOP --> A292 (Nt% > 3) ";
    case ConnectionStop::kParallelPipe1:
      return "STOP A312";
    case ConnectionStop::kParallelPipe2:
      return "STOP A322";
    case ConnectionStop::kParallelPipe3:
      return "STOP --> A352";
    case ConnectionStop::kDivergingBranch1:
      return "STOP --> A412";
    case ConnectionStop::kDivergingBranch2:
      return "STOP --> A422";
    case ConnectionStop::kDivergingBranch3:
      return "STOP --> A452";
    case ConnectionStop::kConvergingStep:
      return "STOP --> A512  (+ dH=0) ";
    case ConnectionStop::kConvergingBranch2:
      return "STOP --> A522";
    case ConnectionStop::kConvergingBranch3:
      return "STOP -- > A552";
  }
  return "";
}

// The curve of the outcome, or its stop message at the cursor and the end of the program.
datafiles::Curve curveOrStop(console::Console& con, hydraulics::ConnectionOutcome outcome,
                             float bound = 0) {
  // get_if gives null when the outcome holds a curve, so a successful connection skips the whole
  // block and prints nothing here.
  if (const auto* stop = std::get_if<ConnectionStop>(&outcome)) {
    con.print(numbers::cp866(stopMessage(stop->kind)));
    // The step is printed before the line ends, so it stays on the row of its message.
    if (stop->kind == ConnectionStop::kConvergingStep) con.printNumber(stop->value);
    con.endLine();
    // This call must not return: the outcome holds no curve here, and the std::get below would
    // throw.
    con.stop(calculation::connectionStop(*stop, bound));
  }
  return std::get<datafiles::Curve>(std::move(outcome));
}

// A row of the running display: its number and two values in successive print zones.
void showRow(console::Console& con, int i, float head, float flow) {
  // Zones are 14 columns wide. A short head such as 0 leaves the flow in the zone at column 29; a
  // head of 16 digits starting at column 15 runs past that column, so the flow moves on to column
  // 43.
  con.printNumber(i);
  con.zone();
  con.printNumber(head);
  con.zone();
  con.printNumber(flow);
  con.endLine();
}

// The bound on the screen: "Hmin=" and its value at the cursor, then 0.5 s.
void showBound(console::Console& con, float Hmin) {
  con.print("Hmin=");
  con.printNumber(Hmin);
  con.endLine();
  // Half a second is 9 ticks of the console's clock, the length the dialogue test expects.
  con.pause(0.5);
}

}  // namespace

datafiles::Curve connectSeries(console::Console& con, const hydraulics::Pipes& pipes,
                               std::int16_t Nt, std::int16_t Nint) {
  // No bound is passed, as the explanation of the series stop doesn't use one.
  return curveOrStop(con, hydraulics::connectSeries(pipes, Nt, Nint));
}

datafiles::Curve connectParallel(console::Console& con, const hydraulics::Pipes& pipes,
                                 std::int16_t Nt, std::int16_t Nint) {
  // The bound is shown before the check, so the computed value stays visible even when a typed one
  // replaces it.
  float Hmin = hydraulics::parallelBound(pipes, Nt, Nint);
  showBound(con, Hmin);
  if (hydraulics::needsManualBound(Hmin)) {
    // The typed bound overwrites Hmin, so the model and the explanation of a stop both use it. The
    // braces hold what differs from the diverging question: the texts, the curve column Hw and the
    // fault site among them.
    Hmin = askManualBound(con, pipes, Nt, Nint,
                          {"Нужна pучная коppекция для задания шага по ", "НАПОPУ --> (Hw) ",
                           &datafiles::Curve::Hw, 4, "Укажите Hmin=", site::kParallelBound});
  }
  datafiles::Curve c = curveOrStop(con, hydraulics::connectParallel(pipes, Nt, Nint, Hmin), Hmin);
  // The rows are numbered from 1 and there is one more than there are intervals: with Nint = 4,
  // rows 1 to 5 appear. A stop has already ended the program, so no partial rows are shown.
  if (Nt <= 2)
    for (int i = 1; i <= Nint + 1; ++i) showRow(con, i, c.Hw(i), c.Q(i));
  return c;
}

datafiles::Curve connectDiverging(console::Console& con, const hydraulics::Pipes& pipes,
                                  std::int16_t Nt, std::int16_t Nint) {
  float Hmin = hydraulics::divergingBound(pipes, Nt, Nint);
  showBound(con, Hmin);
  if (hydraulics::needsManualBound(Hmin)) {
    // The question is about Hpotr here, the required heads, where the parallel connection asks
    // about the head losses in Hw.
    Hmin = askManualBound(con, pipes, Nt, Nint,
                          {"Тpебуется pучная коppекция для задания шага по", " НАПОPУ  (Hpotr) ",
                           &datafiles::Curve::Hpotr, 6,
                           "Укажите МИНИМАЛЬНЫЙ НАПОP Hmin (m)=", site::kDivergingBound});
  }
  return curveOrStop(con, hydraulics::connectDiverging(pipes, Nt, Nint, Hmin), Hmin);
}

datafiles::Curve connectConverging(console::Console& con, const hydraulics::Pipes& pipes,
                                   std::int16_t Nt, std::int16_t Nint) {
  const hydraulics::HeadRange range = hydraulics::convergingRange(pipes, Nt, Nint);
  // Both values share one row, as the line ends only after Hmax: "Hmin= 14 Hmax= 30".
  con.print("Hmin=");
  con.printNumber(range.Hmin);
  con.print("Hmax=");
  con.printNumber(range.Hmax);
  con.endLine();
  con.pause(1);
  // The range goes to the model as computed, with no manual question. The bound stays at its
  // default because no converging explanation reads it.
  datafiles::Curve c = curveOrStop(con, hydraulics::connectConverging(pipes, Nt, Nint, range));
  // The condition is the reverse of the parallel one, so a count of 0 shows no rows here. The head
  // column is Hrasp, the available head.
  if (Nt > 2)
    for (int I = 1; I <= Nint + 1; ++I) showRow(con, I, c.Hrasp(I), c.Q(I));
  return c;
}

}  // namespace joincurve

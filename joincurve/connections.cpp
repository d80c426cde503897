// The dialogues of the four connection types.
#include "connections.h"

#include <cmath>
#include <variant>

#include "hydraulics/converging.h"
#include "hydraulics/diverging.h"
#include "hydraulics/parallel.h"
#include "hydraulics/series.h"
#include "manual_bound.h"
#include "numbers/cp866.h"
#include "numbers/numform.h"
#include "sites.h"

namespace joincurve {

namespace {

using hydraulics::ConnectionStop;

// The message of a stop (UTF-8); the step of the converging connection shows its value after it.
const char* stopMessage(ConnectionStop::Kind kind) {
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

// A number as a person reads it in an explanation: the numeric print form without its blanks.
std::string plain(float value) {
  std::string s = console::numberForm(value);
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// What a stop means, for the explanation on standard error; bound is the head bound the grid
// was laid to (Hmin of the parallel and diverging connections).
std::string whyStopped(const ConnectionStop& stop, float bound) {
  const std::string none = "; nothing was written";
  switch (stop.kind) {
    case ConnectionStop::kSeriesFourPipes:
      return "a series connection combines at most 3 pipes, 4 were given" + none;
    case ConnectionStop::kParallelPipe1:
    case ConnectionStop::kParallelPipe2:
    case ConnectionStop::kParallelPipe3:
      return "the head bound Hmin = " + plain(bound) + " reaches beyond the head losses of pipe " +
             std::to_string(stop.kind - ConnectionStop::kParallelPipe1 + 1) +
             ": a grid head lies beyond its curve" + none;
    case ConnectionStop::kDivergingBranch1:
    case ConnectionStop::kDivergingBranch2:
    case ConnectionStop::kDivergingBranch3:
      return "the top of the head grid Hmin = " + plain(bound) +
             " reaches beyond the required heads of branch " +
             std::to_string(stop.kind - ConnectionStop::kDivergingBranch1 + 1) + none;
    case ConnectionStop::kConvergingStep:
      if (std::fabs(static_cast<long double>(stop.value)) < 0.01)
        return "the head step dH = " + plain(stop.value) +
               " is too small: the branches' available heads span less than 0.01 m a row" + none;
      return "a grid head lies beyond the available heads of branch 1" + none;
    case ConnectionStop::kConvergingBranch2:
    case ConnectionStop::kConvergingBranch3:
      return "a grid head lies beyond the available heads of branch " +
             std::to_string(stop.kind == ConnectionStop::kConvergingBranch2 ? 2 : 3) + none;
  }
  return "the connection cannot be computed" + none;
}

// The curve of the outcome, or its stop message at the cursor and the end of the program.
datafiles::Curve curveOrStop(console::Console& con, hydraulics::ConnectionOutcome outcome,
                             float bound = 0) {
  if (const auto* stop = std::get_if<ConnectionStop>(&outcome)) {
    con.print(console::cp866(stopMessage(stop->kind)));
    if (stop->kind == ConnectionStop::kConvergingStep) con.printNumber(stop->value);
    con.endLine();
    con.stop(whyStopped(*stop, bound));
  }
  return std::get<datafiles::Curve>(std::move(outcome));
}

// A row of the running display: its number and two values in successive print zones.
void showRow(console::Console& con, int i, float head, float flow) {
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
  con.pause(0.5);
}

}  // namespace

Connection connectSeries(console::Console& con, const hydraulics::Pipes& pipes, std::int16_t Nt,
                         std::int16_t Nint) {
  return {curveOrStop(con, hydraulics::connectSeries(pipes, Nt, Nint)),
          console::cp866("ПОСЛЕДОВАТЕЛЬНОЕ СОЕДИНЕНИЕ ИЛИ ОДНА ТPУБА")};
}

Connection connectParallel(console::Console& con, const hydraulics::Pipes& pipes, std::int16_t Nt,
                           std::int16_t Nint) {
  float Hmin = hydraulics::parallelBound(pipes, Nt, Nint);
  showBound(con, Hmin);
  if (hydraulics::needsManualBound(Hmin)) {
    Hmin = askManualBound(con, pipes, Nt, Nint,
                          {"Нужна pучная коppекция для задания шага по ", "НАПОPУ --> (Hw) ",
                           &datafiles::Curve::Hw, 4, "Укажите Hmin=", site::kParallelBound});
  }
  Connection c{curveOrStop(con, hydraulics::connectParallel(pipes, Nt, Nint, Hmin), Hmin),
               console::cp866("ПАPАЛЛЕЛЬНОЕ СОЕДИНЕНИЕ")};
  if (Nt <= 2)
    for (int i = 1; i <= Nint + 1; ++i) showRow(con, i, c.curve.Hw(i), c.curve.Q(i));
  return c;
}

Connection connectDiverging(console::Console& con, const hydraulics::Pipes& pipes, std::int16_t Nt,
                            std::int16_t Nint) {
  float Hmin = hydraulics::divergingBound(pipes, Nt, Nint);
  showBound(con, Hmin);
  if (hydraulics::needsManualBound(Hmin)) {
    Hmin = askManualBound(con, pipes, Nt, Nint,
                          {"Тpебуется pучная коppекция для задания шага по", " НАПОPУ  (Hpotr) ",
                           &datafiles::Curve::Hpotr, 6,
                           "Укажите МИНИМАЛЬНЫЙ НАПОP Hmin (m)=", site::kDivergingBound});
  }
  return {curveOrStop(con, hydraulics::connectDiverging(pipes, Nt, Nint, Hmin), Hmin),
          console::cp866("PАЗВЕТВЛЕННОЕ PАСХОДЯЩЕЕСЯ")};
}

Connection connectConverging(console::Console& con, const hydraulics::Pipes& pipes, std::int16_t Nt,
                             std::int16_t Nint) {
  const hydraulics::HeadRange range = hydraulics::convergingRange(pipes, Nt, Nint);
  con.print("Hmin=");
  con.printNumber(range.Hmin);
  con.print("Hmax=");
  con.printNumber(range.Hmax);
  con.endLine();
  con.pause(1);
  Connection c{curveOrStop(con, hydraulics::connectConverging(pipes, Nt, Nint, range)),
               console::cp866("PАЗВЕТВЛЕННОЕ СХОДЯЩЕЕСЯ СОЕДИНЕНИЕ")};
  if (Nt > 2)
    for (int I = 1; I <= Nint + 1; ++I) showRow(con, I, c.curve.Hrasp(I), c.curve.Q(I));
  return c;
}

}  // namespace joincurve

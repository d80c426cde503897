// The screen on which the user sets the head bound Hmin by hand, shown by the parallel and the
// branched diverging connections when the pipes' curves give a bound of next to zero.
#pragma once

#include "screen/console.h"
#include "join_state.h"

namespace joincurve {

// What differs between the connections' manual bound screens (texts in UTF-8).
struct ManualBoundScreen {
  const char* need;                  // row 3: which correction is needed
  const char* head;                  // row 4: which head the step is taken in
  CurveTable CurveColumns::*column;  // the head column shown for each pipe
  int promptCol;                     // column of the question on row 12
  const char* prompt;                // the question for Hmin
};

// Clears the screen (colour 7 on 0) and shows the notice on rows 2 ... 4, the column's values at
// rows Nint - 1, Nint and Nint + 1 of pipes 1, 2 and 3 after "Hmin1=" ... "Hmin3=" on rows 7 ... 9
// (zeros for a pipe that was not loaded), "Nt%=" and Nt on row 10; then asks for Hmin on row 12,
// takes it as typed and pauses 0.5 s.
void askManualBound(console::Console& con, JoinState& s, const ManualBoundScreen& screen);

}  // namespace joincurve

// The screen on which the user sets the head bound Hmin by hand, shown by the parallel and the
// branched diverging connections when the pipes' curves give a bound of next to zero.
#pragma once

#include <cstdint>

#include "hydraulics/connection.h"
#include "numbers/fault.h"
#include "screen/console.h"

namespace joincurve {

// What differs between the connections' manual bound screens (texts in UTF-8).
struct ManualBoundScreen {
  const char* need;                                  // row 3: which correction is needed
  const char* head;                                  // row 4: which head the step is taken in
  datafiles::CurveColumn datafiles::Curve::*column;  // the head column shown for each pipe
  int promptCol;                                     // column of the question on row 12
  const char* prompt;                                // the question for Hmin
  const numbers::Site& question;                     // the question's site
};

// Clears the screen (colour 7 on 0) and shows the notice on rows 2 ... 4, the column's values at
// rows Nint - 1, Nint and Nint + 1 of pipes 1, 2 and 3 after "Hmin1=" ... "Hmin3=" on rows 7 ... 9
// (zeros for a pipe that was not loaded), "Nt%=" and Nt on row 10; then asks for Hmin on row 12,
// pauses 0.5 s and returns Hmin as typed.
float askManualBound(console::Console& con, const hydraulics::Pipes& pipes, std::int16_t Nt,
                     std::int16_t Nint, const ManualBoundScreen& screen);

}  // namespace joincurve

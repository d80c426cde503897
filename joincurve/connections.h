// The dialogue of each connection type: it shows what the model gives before it asks (the head
// bound, and the manual bound screen when that bound is next to zero), calls the model, shows the
// rows where the connection shows them and returns its curve, or prints the stop message and ends
// the program.
#pragma once

#include <cstdint>

#include "datafiles/curve.h"
#include "hydraulics/connection.h"
#include "screen/console.h"

namespace joincurve {

// Series (Tsoed 1, or 0 for a single pipe, with no menu): nothing is shown; with four pipes the
// program stops with "STOP --> A292 (Nt% > 3) ".
datafiles::Curve connectSeries(console::Console& con, const hydraulics::Pipes& pipes,
                               std::int16_t Nt, std::int16_t Nint);
// Parallel (Tsoed 2): "Hmin=" and the bound, 0.5 s, the manual bound screen when it is next to
// zero; then, for two pipes, each row's number, head loss and flow in print zones.
datafiles::Curve connectParallel(console::Console& con, const hydraulics::Pipes& pipes,
                                 std::int16_t Nt, std::int16_t Nint);
// Branched diverging (Tsoed 3): "Hmin=" and the grid's top, 0.5 s, the manual bound screen when
// it is next to zero; no rows are shown.
datafiles::Curve connectDiverging(console::Console& con, const hydraulics::Pipes& pipes,
                                  std::int16_t Nt, std::int16_t Nint);
// Branched converging (Tsoed 4): "Hmin=", "Hmax=" and the range, 1 s; then, for three branches,
// each row's number, available head and flow in print zones.
datafiles::Curve connectConverging(console::Console& con, const hydraulics::Pipes& pipes,
                                   std::int16_t Nt, std::int16_t Nint);

}  // namespace joincurve

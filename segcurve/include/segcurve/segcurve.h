// The program segcurve: asks for the liquid, the largest flow rate and a segment, loads that
// segment's data file and writes the segment's required-head curve file.
#pragma once

#include "screen/console.h"
#include "screen/program_info.h"

namespace segcurve {

// The whole run of the program on a console: the dialogue and loading, then the 21-point curve
// on the screen and in "HPOT<k>.BAS". Ends by returning (curve written), by Console::stop() after
// one of its stop messages, or by a numbers::Fault (fatal error report).
void run(console::Console& con);

// The program's name, help text, dialogue and hints, for the real console.
const console::ProgramInfo& programInfo();

}  // namespace segcurve

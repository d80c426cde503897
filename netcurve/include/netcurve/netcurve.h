// The program netcurve.
#pragma once

#include "screen/console.h"
#include "screen/program_info.h"

namespace netcurve {

// The whole dialogue of the program on a console.
void run(console::Console& con);

// The program's name, help text, dialogue and hints, for the real console.
const console::ProgramInfo& programInfo();

}  // namespace netcurve

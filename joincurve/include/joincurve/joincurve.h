// The program joincurve: combines the curves of up to four segments into the curve of a series,
// parallel, branched diverging or branched converging connection and saves it as a section or as
// a new segment.
#pragma once

#include "screen/console.h"
#include "screen/program_info.h"

namespace joincurve {

// The whole dialogue of the program on a console: the title screen, the number of pipes and
// their segment numbers, the loading of the pipes' curves, the menu of connection types, the
// connection and the saving of its curve. Reads "HPOT<n>.BAS" and writes one output file in the
// current directory.
void run(console::Console& con);

// The program's name, help text, dialogue and hints, for the real console.
const console::ProgramInfo& programInfo();

}  // namespace joincurve

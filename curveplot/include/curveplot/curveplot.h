// The program curveplot: the chart of the curve files of a data folder, with a pump's head curve
// and its operating points, on the screen and as an SVG picture.
#pragma once

#include "screen/console.h"
#include "screen/program_info.h"

namespace curveplot {

// The whole dialogue of the program on a console: the choice of the curves, the pump, the chart
// and its picture, in the current folder.
void run(console::Console& con);

// The program's name, help text, dialogue and hints, for the real console.
const console::ProgramInfo& programInfo();

// The program's command line: with curve files as arguments the script mode (no dialogue, the
// picture written and the operating points printed), otherwise the dialogue on the real console.
// Returns the exit status.
int runCommandLine(int argc, char** argv);

}  // namespace curveplot

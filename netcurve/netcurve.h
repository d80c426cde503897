// The program netcurve.
#pragma once

#include "console/console.h"

namespace netcurve {

// The whole dialogue of the program on a console.
void run(console::Console& con);

}  // namespace netcurve

// The program netcurve.
#pragma once

#include "screen/console.h"

namespace netcurve {

// The whole dialogue of the program on a console.
void run(console::Console& con);

}  // namespace netcurve

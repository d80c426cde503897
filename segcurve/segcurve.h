// The program segcurve.
#pragma once

#include "console/console.h"

namespace segcurve {

// The whole dialogue of the program on a console.
void run(console::Console& con);

}  // namespace segcurve

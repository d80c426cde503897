// The program joincurve.
#pragma once

#include "console/console.h"

namespace joincurve {

// The whole dialogue of the program on a console.
void run(console::Console& con);

}  // namespace joincurve

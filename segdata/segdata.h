// The program segdata.
#pragma once

#include "console/console.h"

namespace segdata {

// The whole dialogue of the program on a console.
void run(console::Console& con);

}  // namespace segdata

// The console of a program run by a user: the terminal when standard input and output are both
// terminals, the line mode otherwise.
#pragma once

#include "screen/console.h"

namespace console {

// Runs the program on the real console and returns its exit status (see runProgram). Restores the
// terminal on every exit path, SIGINT, SIGTERM and SIGHUP included.
int runWithRealConsole(Program program);

}  // namespace console

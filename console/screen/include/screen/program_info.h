// What a program tells about itself: its name, its help text, its dialogue and its own hints to
// the faults a user meets. The real console uses it for the command line and for the explanation
// of a fault on standard error.
#pragma once

#include "ending/explanation.h"
#include "screen/console.h"

namespace console {

struct ProgramInfo {
  const char* name;  // "segcurve"
  const char* help;  // what the program asks, reads and writes, and the units (UTF-8 lines); the
                     // options and the exit statuses, which every program shares, follow it
  Program run;
  ending::HintFunction hint = nullptr;  // the program's own hints to its faults, or none
};

}  // namespace console

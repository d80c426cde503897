// joincurve on the real console.
#include "console/real_console.h"
#include "joincurve/joincurve.h"

int main() { return console::runWithRealConsole(joincurve::run); }

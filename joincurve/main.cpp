// joincurve on the real console.
#include "terminal/real_console.h"
#include "joincurve/joincurve.h"

int main() { return console::runWithRealConsole(joincurve::run); }

// segcurve on the real console.
#include "terminal/real_console.h"
#include "segcurve/segcurve.h"

int main() { return console::runWithRealConsole(segcurve::run); }

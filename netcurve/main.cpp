// netcurve on the real console.
#include "terminal/real_console.h"
#include "netcurve/netcurve.h"

int main() { return console::runWithRealConsole(netcurve::run); }

// netcurve on the real console.
#include "netcurve/netcurve.h"
#include "terminal/real_console.h"

int main(int argc, char** argv) {
  return console::runWithRealConsole(netcurve::programInfo(), argc, argv);
}

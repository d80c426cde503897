// segcurve on the real console.
#include "segcurve/segcurve.h"
#include "terminal/real_console.h"

int main(int argc, char** argv) {
  return console::runWithRealConsole(segcurve::programInfo(), argc, argv);
}

// joincurve on the real console.
#include "joincurve/joincurve.h"
#include "terminal/real_console.h"

int main(int argc, char** argv) {
  return console::runWithRealConsole(joincurve::programInfo(), argc, argv);
}

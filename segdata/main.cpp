// segdata on the real console.
#include "segdata/segdata.h"
#include "terminal/real_console.h"

int main(int argc, char** argv) {
  return console::runWithRealConsole(segdata::programInfo(), argc, argv);
}

// segdata on the real console.
#include "terminal/real_console.h"
#include "segdata/segdata.h"

int main() { return console::runWithRealConsole(segdata::run); }

// curveplot on the real console, or in its script mode.
#include "curveplot/curveplot.h"

int main(int argc, char** argv) { return curveplot::runCommandLine(argc, argv); }

// The program pipeline on the command line.
#include <iostream>
#include <string>
#include <vector>

#include "program.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return pipeline::runCommandLine(args, std::cout, std::cerr);
}

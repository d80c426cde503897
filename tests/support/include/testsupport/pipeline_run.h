// The program pipeline run in the test's process from its command line, its standard output and
// standard error caught (for the tests of pipeline, which link its library).
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "program.h"

namespace testsupport {

struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};

inline Ran run(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  Ran r;
  r.status = pipeline::runCommandLine(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

}  // namespace testsupport

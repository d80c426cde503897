// The program pipeline on the command line. A calculation lasts milliseconds: SIGINT, SIGTERM and
// SIGHUP are held back while it runs, so that a signal ends the program between two files, never
// in the middle of writing one (which would leave its temporary file behind); a signal that came
// meanwhile ends it as soon as the calculation is done.
#include <signal.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "program.h"

int main(int argc, char** argv) {
  // A file grown past the size limit of the process fails its write (EFBIG), which the record
  // writer reports as a full disk (code 61) after removing its temporary file.
  std::signal(SIGXFSZ, SIG_IGN);
  sigset_t ending;
  sigemptyset(&ending);
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending, sig);
  sigset_t previous;
  sigprocmask(SIG_BLOCK, &ending, &previous);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = pipeline::runCommandLine(args, std::cout, std::cerr);
  std::cout.flush();
  std::cerr.flush();
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  return status;
}

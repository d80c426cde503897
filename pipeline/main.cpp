// The program pipeline on the command line. SIGINT, SIGTERM and SIGHUP end it at once, while it
// reads its description and its data files too, except while it writes a data file or puts the
// calculation's files in place: they are held back then, so that a signal ends the program between
// two files, never in the middle of one; during a calculation the complete files of the steps done
// are put in place before the signal ends it. SIGPIPE is ignored: a standard output whose reader
// has gone loses what is printed (which standard error then says), not the calculation.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "held_signals.h"
#include "program.h"

int main(int argc, char** argv) {
  // A file grown past the size limit of the process fails its write (EFBIG), which the record
  // writer reports as a full disk (code 61) after removing its temporary file.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  pipeline::letEndingSignalsThrough();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = pipeline::runCommandLine(args, std::cout, std::cerr);
  std::cout.flush();
  std::cerr.flush();
  return status;
}

// The console of a program run by a user: the terminal when standard input and output are both
// terminals, the line mode otherwise; and the program's command line.
#pragma once

#include "screen/program_info.h"

namespace console {

// Runs the program on the real console and returns its exit status (see runProgram). Restores the
// terminal on every exit path: SIGINT, SIGTERM, SIGQUIT and SIGHUP end the program in order
// (128 + N), a terminal that has gone ends it as SIGHUP does (129), and a crash signal (SIGSEGV,
// SIGBUS, SIGFPE, SIGABRT) gives the terminal back before its default action. In line mode SIGPIPE
// is ignored: a transcript whose reader has gone is dropped, and the run goes on to its files and
// its status. Every fatal error report and every stop is also explained in one line on standard
// error (after the terminal is restored).
// The command line: --help and --version print on standard output and end with 0; --no-wait
// (or the environment variable PIPELINE_NO_WAIT set to anything but "" or "0") makes the pauses,
// beeps and tones of the line mode take no time; anything else prints the usage on standard
// error and ends with 64.
int runWithRealConsole(const ProgramInfo& program, int argc, char** argv);

}  // namespace console

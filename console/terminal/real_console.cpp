// The real console: chooses the terminal or the line mode, turns SIGINT, SIGTERM and SIGHUP into
// an orderly end of the program, and gives the terminal back on every way out.
#include "terminal/real_console.h"

#include <errno.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>

#include "terminal/line_backend.h"
#include "terminal/terminal_backend.h"

namespace console {

namespace {

// The number of the signal that asked the program to end, 0 while none has. The waits of the
// backends look at it and end the program through Interrupted.
volatile std::sig_atomic_t gSignal = 0;

void onSignal(int sig) {
  if (gSignal == 0) gSignal = sig;
}

// Installed before the terminal library starts, so that it leaves these signals to us. No
// SA_RESTART: a blocking read or sleep returns at once and the flag is seen.
void catchEndingSignals() {
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old {};
    sigaction(sig, &sa, &old);
    // A signal that the caller ignores (nohup, a background job) stays ignored.
    if (old.sa_handler == SIG_IGN) sigaction(sig, &old, nullptr);
  }
}

int runInLineMode(Program program) {
  SteadyLineClock clock;
  LineBackend backend(STDIN_FILENO, std::cout, std::cerr, program_invocation_short_name, clock,
                      gSignal);
  return runProgram(backend, program);
}

}  // namespace

int runWithRealConsole(Program program) {
  catchEndingSignals();
  // A file grown past the size limit of the process fails its write (EFBIG), which the record
  // writer reports as a full disk (code 61) after removing its temporary file; by default the
  // signal would kill the program first and leave that file behind.
  std::signal(SIGXFSZ, SIG_IGN);
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    TerminalBackend backend(gSignal);
    if (backend.open()) {
      try {
        return runProgram(backend, program);
      } catch (...) {
        // Not a way the programs end: give the terminal back before the failure is reported.
        backend.restore();
        throw;
      }
    }
    const char* term = std::getenv("TERM");
    std::cerr << program_invocation_short_name << ": the terminal type '" << (term ? term : "")
              << "' cannot show the screen: it is written as text page by page\n";
  }
  return runInLineMode(program);
}

}  // namespace console

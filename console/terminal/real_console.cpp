// The real console: chooses the terminal or the line mode, turns SIGINT, SIGTERM, SIGQUIT and
// SIGHUP into an orderly end of the program, and gives the terminal back on every way out.
#include "terminal/real_console.h"

#include <errno.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "ending/version.h"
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
  for (int sig : {SIGINT, SIGTERM, SIGQUIT, SIGHUP}) {
    struct sigaction old {};
    sigaction(sig, &sa, &old);
    // A signal that the caller ignores (nohup, a background job) stays ignored.
    if (old.sa_handler == SIG_IGN) sigaction(sig, &old, nullptr);
  }
}

// What the command line asks for.
struct Options {
  bool help = false;
  bool version = false;
  bool noWait = false;
  std::string unknown;  // the first argument that is not an option of ours
};

Options readOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h")
      o.help = true;
    else if (arg == "--version")
      o.version = true;
    else if (arg == "--no-wait")
      o.noWait = true;
    else if (o.unknown.empty())
      o.unknown = arg;
  }
  if (const char* env = std::getenv("PIPELINE_NO_WAIT");
      env != nullptr && *env != '\0' && std::string(env) != "0")
    o.noWait = true;
  return o;
}

// The part of --help that every program shares.
constexpr char kCommonHelp[] =
    "In a terminal of at least 80 x 25 the program shows its screens; otherwise (input or output\n"
    "not a terminal, or a terminal type that cannot show them) it runs in line mode: the answers\n"
    "are the lines of standard input, and standard output is a transcript of the screen, each\n"
    "page as it stood when it was cleared or the program ended.\n"
    "\n"
    "Options:\n"
    "  --no-wait   pauses, beeps and tones take no time in line mode (also PIPELINE_NO_WAIT=1)\n"
    "  --help      this text\n"
    "  --version   the version of the suite\n"
    "\n"
    "Exit status:\n"
    "  0        normal end, the output file written\n"
    "  1        the program stopped with one of its own messages; nothing written\n"
    "  2        fatal error report ('Error 53  at pgm-ctr: 210'); nothing written\n"
    "  3        line mode: the input ended while an answer was still needed\n"
    "  64       a command line argument that the program does not know\n"
    "  128 + N  ended by signal N (130 Ctrl-C, 131 Ctrl-\\, 143 SIGTERM, 129 hang-up or a\n"
    "           terminal that has gone); the output file is the new one only when the\n"
    "           signal came after it was written (at the closing prompt)\n"
    "Every fatal error report and every stop is also explained in one line on standard error.\n";

std::string usageLine(const ProgramInfo& program) {
  return std::string("usage: ") + program.name + " [--no-wait] [--help] [--version]";
}

// The current folder, for the explanation of a fault of a file named without one.
std::string currentFolder() {
  std::string buf(4096, '\0');
  if (::getcwd(buf.data(), buf.size()) == nullptr) return ".";
  buf.resize(std::char_traits<char>::length(buf.c_str()));
  return buf;
}

int runInLineMode(const ProgramInfo& program, bool noWait, ending::Ending& ending) {
  // A reader of the transcript that has gone (a pipe into head) does not end the calculation: the
  // writes of the transcript fail, and are dropped, while the program goes on to its files and
  // its status.
  std::signal(SIGPIPE, SIG_IGN);
  SteadyLineClock steady;
  InstantLineClock instant;
  LineClock& clock = noWait ? static_cast<LineClock&>(instant) : steady;
  const bool inputIsTerminal = isatty(STDIN_FILENO) != 0;
  const bool outputIsTerminal = isatty(STDOUT_FILENO) != 0;
  const LineAudience audience = inputIsTerminal    ? LineAudience::kPersonTyping
                                : outputIsTerminal ? LineAudience::kPersonReading
                                                   : LineAudience::kScript;
  LineBackend backend(STDIN_FILENO, std::cout, std::cerr, program.name, clock, gSignal, audience);
  return runProgram(backend, program.run, &ending);
}

int runProgramOnConsole(const ProgramInfo& program, bool noWait, ending::Ending& ending) {
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    TerminalBackend backend(gSignal);
    if (backend.open()) {
      try {
        return runProgram(backend, program.run, &ending);
      } catch (...) {
        // Not a way the programs end: give the terminal back before the failure is reported.
        backend.restore();
        throw;
      }
    }
    const char* term = std::getenv("TERM");
    std::cerr << program.name << ": the terminal type '" << (term ? term : "")
              << "' cannot show the screen: it is written as text page by page\n";
  }
  return runInLineMode(program, noWait, ending);
}

}  // namespace

int runWithRealConsole(const ProgramInfo& program, int argc, char** argv) {
  const Options options = readOptions(argc, argv);
  if (!options.unknown.empty()) {
    std::cerr << program.name << ": unknown argument '" << options.unknown << "'\n"
              << usageLine(program) << "\n"
              << "Try '" << program.name << " --help' for more information.\n";
    return 64;
  }
  if (options.help) {
    std::cout << usageLine(program) << "\n\n" << program.help << "\n" << kCommonHelp;
    std::cout.flush();
    return 0;
  }
  if (options.version) {
    std::cout << program.name << " " << ending::suiteVersion() << "\n";
    std::cout.flush();
    return 0;
  }
  catchEndingSignals();
  // A file grown past the size limit of the process fails its write (EFBIG), which the record
  // writer reports as a full disk (code 61) after removing its temporary file; by default the
  // signal would kill the program first and leave that file behind.
  std::signal(SIGXFSZ, SIG_IGN);
  ending::Ending ending;
  const int status = runProgramOnConsole(program, options.noWait, ending);
  std::cout.flush();
  for (const std::string& note : ending.notes)
    std::cerr << program.name << ": note: " << note << "\n";
  const std::string line =
      ending::explanationLine(program.name, ending, currentFolder(), program.hint);
  if (!line.empty()) std::cerr << line << "\n";
  std::cerr.flush();
  return status;
}

}  // namespace console

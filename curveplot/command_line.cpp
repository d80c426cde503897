// The command line of curveplot: the script mode for curve files given as arguments, the dialogue
// on the real console otherwise.
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "curveplot/curveplot.h"
#include "script_mode.h"
#include "terminal/real_console.h"

namespace curveplot {

namespace {

std::string currentFolder() {
  std::string buf(4096, '\0');
  if (::getcwd(buf.data(), buf.size()) == nullptr) return ".";
  buf.resize(std::char_traits<char>::length(buf.c_str()));
  return buf;
}

}  // namespace

int runCommandLine(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& a : args)
    if (a == "--help" || a == "-h" || a == "--version") {
      char* only[] = {argv[0], const_cast<char*>(a.c_str()), nullptr};
      return console::runWithRealConsole(programInfo(), 2, only);
    }
  // The dialogue takes --no-wait alone; anything else that is no script is a wrong command line,
  // answered below with the usage of both forms.
  const bool dialogue =
      !wantsScript(args) &&
      std::all_of(args.begin(), args.end(), [](const std::string& a) { return a == "--no-wait"; });
  if (dialogue) return console::runWithRealConsole(programInfo(), argc, argv);
  auto parsed = parseScriptArgs(args);
  if (const auto* why = std::get_if<std::string>(&parsed)) {
    std::cerr << "curveplot: " << *why << "\n"
              << "usage: curveplot [--no-wait]   (the dialogue)\n"
              << "       curveplot CURVE.BAS [CURVE.BAS ...] [--pump FILE [--fit]"
                 " [--series N | --parallel N]] [--svg OUT]\n"
              << "                 [--title TEXT] [--required-only]\n"
              << "Try 'curveplot --help' for more information.\n";
    return 64;
  }
  // A picture grown past the size limit of the process fails its write (code 61) instead of the
  // signal killing the program with its temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  return runScript(std::get<ScriptArgs>(parsed), std::cout, std::cerr, currentFolder());
}

}  // namespace curveplot

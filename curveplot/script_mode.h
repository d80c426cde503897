// The script mode of curveplot: curve files on the command line, no dialogue and no screen; the
// picture is written and the operating points are printed on standard output.
#pragma once

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "pump_choice.h"

namespace curveplot {

struct ScriptArgs {
  std::vector<std::string> curves;  // 1 ... 4 curve files, the first set against the pump
  std::string pump;                 // the pump point file, or "" for none
  std::string svg;                  // the picture's file, or "" for the name beside the first curve
  bool fit = false;                 // the fitted quadratic instead of the line through the points
  int count = 1;                    // pumps in series or in parallel: 2 or 3
  PumpJoin join = PumpJoin::kSingle;
  std::string title;          // the picture's title (UTF-8), or "" for none
  bool requiredOnly = false;  // the available-head curves left out of the picture
};

// True when the arguments ask for the script mode: a curve file, or one of its options.
bool wantsScript(const std::vector<std::string>& args);

// The script mode's arguments, or the usage error in plain English ("--series needs 2 or 3").
// Options: --pump FILE, --svg FILE, --fit, --series N, --parallel N (N 2 or 3), --title TEXT,
// --required-only, --no-wait (no effect: the script mode never waits); any other argument
// starting with '-' is unknown, the rest are curve files (1 ... 4). --fit, --series and
// --parallel need --pump. The title must be UTF-8 text with something besides blanks, and not
// one of the options (as "--title --pump p.txt" reads where the title's text went missing).
std::variant<ScriptArgs, std::string> parseScriptArgs(const std::vector<std::string>& args);

// Runs the script mode: reads the curves and the pump, each file opened once, writes the picture
// (replaced whole when complete) and prints each operating point on out ("8.8111 l/s 49.5114 m"),
// ascending in flow rate; a pump that meets the first curve nowhere is said on err and is no error,
// and so is a curve that ends before its file's last row (where, and why). The picture holds the
// title when one is given; with requiredOnly it leaves out every curve's available head (drawn,
// and counted in the scale), and a curve that holds no required head (a converging connection's
// section) is refused as below, since nothing of it would be drawn. A segment data file
// given as a curve, a missing or damaged curve file, an unusable pump file, values the chart cannot
// draw or a picture that cannot be written (its name leading to one of the input files among
// them) is one line on err naming the file (and the line) and status 2, with no picture written.
// Returns the exit status: 0 or 2.
int runScript(const ScriptArgs& args, std::ostream& out, std::ostream& err,
              const std::string& folder);

}  // namespace curveplot

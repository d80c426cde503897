// What curveplot tells about itself: its help text and its hints to the faults a user meets.
#include <string>

#include "curveplot/curveplot.h"
#include "plot_curve.h"

namespace curveplot {

namespace {

// One string built from adjacent literals, so each line needs its own \n and a missing one would
// join two lines of the help. Its figures are typed by hand and not derived from the code: the
// limit of four curves is also kept by parseChoice, and the bounds 1.2E-38 and 3.4E+38 also stand
// in errorText of pump_choice.cpp. A change of such a limit has to be made in both places. The
// array has static storage, so the pointer that programInfo hands on stays valid for the whole
// run.
constexpr char kHelp[] =
    "Draws the curves of the data folder on the screen: HPOT1.BAS ... HPOT30.BAS and APP.BAS\n"
    "(segcurve, joincurve), SOED1.BAS ... SOED15.BAS (joincurve) and HPTSUM.BAS (netcurve), one\n"
    "or up to four on one chart, flow rate Q (l/s) across and head H (m) up, the required head\n"
    "Hpotr solid and the available head Hrasp dotted. A pump's head curve, typed as points or\n"
    "read from a file, is set against the first curve, and every operating point (where the two\n"
    "cross) is marked. The chart is also written as an SVG picture beside the first curve file:\n"
    "HPTSUM.SVG for HPTSUM.BAS, CURVES.SVG for a chart of several curves.\n"
    "\n"
    "The dialogue (curveplot alone), in this order:\n"
    "  curves       the numbers of up to four listed files, blank-separated; the first is the one\n"
    "               the cursor moves along and the pump is set against\n"
    "  pump         0 none, 1 typed points (3 ... 20 pairs of Q and H), 2 a point file\n"
    "  curve kind   1 the line through the points, 2 the quadratic H = a + bQ + cQ^2 fitted by\n"
    "               least squares (its equation and R^2 shown); asked for 3 points or more\n"
    "  pumps        1, 2 or 3 identical pumps, then 1 in series (heads add at equal flow) or\n"
    "               2 in parallel (flows add at equal head)\n"
    "On the chart: Left and Right move the cursor one row of the first curve, Up and Down five\n"
    "rows on and back; the bottom row shows that row's Q, Hw, Hpotr and Hrasp. Enter or Esc\n"
    "leaves the chart. In line mode the chart is written into the transcript as its page.\n"
    "\n"
    "A pump point file holds one point a line, Q (l/s) and H (m), separated by blanks or by a\n"
    "comma; '#' starts a comment. The pump curve is defined over its points' flow rates only.\n"
    "A value beyond 3.4E+38, or nearer 0 than 1.2E-38 (other than 0), cannot be drawn and is\n"
    "refused, as is a fitted quadratic that the points' flow rates do not allow.\n"
    "\n"
    "Rows and columns that hold no curve are not drawn, and no pump is met on them: the rows of\n"
    "HPTSUM.BAS that netcurve wrote as 0 where section 1's flow rates lie beyond the curve of a\n"
    "later section (the curve ends at its last computed row; the legend, the status row and\n"
    "standard error say where, and a crossing beyond is no operating point), Hrasp of a pipeline\n"
    "of three or four sections (not computed), the head a branched connection leaves 0\n"
    "(diverging: Hrasp; converging: Hpotr, and a pump is met on its Hrasp) and the first rows of\n"
    "a diverging connection, where no branch takes any flow yet.\n"
    "\n"
    "Script mode, with curve files as arguments: nothing is asked or drawn on the screen.\n"
    "  curveplot CURVE.BAS [CURVE.BAS ...] [--pump FILE] [--fit] [--series N | --parallel N]\n"
    "            [--svg OUT] [--title TEXT] [--required-only]\n"
    "  --pump FILE     the pump's point file\n"
    "  --fit           the fitted quadratic instead of the line through the points\n"
    "  --series N      N = 2 or 3 identical pumps in series\n"
    "  --parallel N    N = 2 or 3 identical pumps in parallel\n"
    "  --svg OUT       the picture's file (default: beside the first curve file, as above)\n"
    "  --title TEXT    the picture's title (UTF-8), drawn above the plot in up to three lines\n"
    "                  (a longer one is cut, ending in an ellipsis) and kept whole as the\n"
    "                  SVG's <title>\n"
    "  --required-only the required head Hpotr only: the available head Hrasp, which means\n"
    "                  nothing where the start pressure is unknown, is neither drawn nor set\n"
    "                  in the scale, and the legend says so; a curve of Hrasp only (a\n"
    "                  converging connection's section) is refused\n"
    "It writes the picture and prints each operating point on standard output, one a line,\n"
    "\"8.8111 l/s 49.5114 m\" (flow rate, head); where the curves do not cross, it says so on\n"
    "standard error and ends with 0. Exit status of the script mode: 0 the picture written;\n"
    "2 a curve file missing or damaged (or segment data, trub<n>.bas, given for a curve), a\n"
    "curve of Hrasp only with --required-only, a pump file with fewer than two usable points\n"
    "or a field that is not a number or out of range, or a picture that cannot be written (its\n"
    "name a folder, a FIFO, a device or one of the input files, by whatever name): one line on\n"
    "standard error names the file and the line, and no picture is written; 64 a wrong command\n"
    "line (a title that is empty or not UTF-8 among them). The picture replaces an earlier one\n"
    "whole, as the data files are replaced: a link stays a link, the mode is kept.\n";

// Works from the fault's code and file name alone and opens nothing. A missing "SOED4.BAS" leads
// to joincurve, "HPTSUM.BAS" to netcurve and "HPOT9.BAS" to segcurve; an empty string means that
// there is no advice to add.
std::string hint(const numbers::Fault& fault) {
  // The name has to be tested before the switch: curveFileKind counts every name it does not
  // recognise as a segment, so an empty one would bring advice about a curve that nobody named.
  // Faults of a file that was found but is damaged end here too.
  if (fault.code() != numbers::kFileNotFound || fault.file().empty()) return "";
  // The kind ignores the folder and the case of letters, so "data/soed12.bas" gets the section's
  // advice.
  switch (curveFileKind(fault.file())) {
    case CurveFileKind::kSection:
      return "save the section with joincurve first (status 0), or run curveplot in the folder "
             "that holds the curve files";
    case CurveFileKind::kPipeline:
      return "run netcurve first, or run curveplot in the folder that holds the curve files";
    // Both kinds leave the switch for the shared text below, as joincurve can save a connection
    // under an "HPOT" name as well as in "APP.BAS", and the name does not tell which program
    // should have written the file. With no default label, a compiler that checks switches over
    // enumerations can point out a kind added later and not handled here.
    case CurveFileKind::kSegment:
    case CurveFileKind::kConnection:
      break;
  }
  // Standing after the switch, this also gives the function a result for a kind that has no case.
  return "run segcurve (or joincurve) for that curve first, or run curveplot in the folder that "
         "holds the curve files";
}

}  // namespace

// Gives out one object for the whole run, so a caller may keep the reference. It is also the way
// by which hint, local to this file, is reached from outside.
const console::ProgramInfo& programInfo() {
  // Built on the first call, which C++ makes safe even when threads race for it. The initialisers
  // go by position, so they must stay in the order that console::ProgramInfo expects.
  static const console::ProgramInfo info{"curveplot", kHelp, run, hint};
  return info;
}

}  // namespace curveplot

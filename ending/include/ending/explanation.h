// The one-line explanation on standard error of a fatal error report or a stop: the program, the
// code and its meaning, what was concerned (the file with its folder, the answer, the row) and a
// hint. The screen and its report stay as they are; this line is for the user who reads the
// terminal afterwards or a script's log.
#pragma once

#include <string>

#include "ending/ending.h"
#include "numbers/fault.h"

namespace ending {

// The digits of a data file's name, as a program's hints name the segment or section it is for:
// "7" for "trub7.bas", "12" for "/w/HPOT12.BAS", "" for a name without any.
std::string numberInFileName(const std::string& file);

// A program's own hint for a fault (for instance which program writes the file that is missing),
// or "" to fall back to the site's hint and then the code's.
using HintFunction = std::string (*)(const numbers::Fault& fault);

// The explanation of how a run ended, or "" for a normal end, an end of input (the line mode says
// that itself) and a signal:
//   "segcurve: error 53, file not found: trub7.bas in /home/u/pipe — run segdata ..."
//   "segcurve: error 6, overflow: the answer '1e39' to the density of the liquid — ..."
//   "segdata: stop: the segment number 31 is outside 1 ... 30; no file was written"
// The meaning and the last hint come from the table of error codes (numbers/error_codes.def);
// folder is the current folder, where a file named without one lies.
std::string explanationLine(const std::string& program, const Ending& ending,
                            const std::string& folder, HintFunction programHint = nullptr);

}  // namespace ending

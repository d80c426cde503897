// The program pipeline: a whole calculation (segdata, segcurve, joincurve and netcurve for every
// segment, connection and the pipeline of a description file) run at once, with no dialogue and
// no waiting, writing exactly the files that the four programs write for the same answers.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace pipeline {

// Runs the command line `args` (without the program's name) and returns the exit status:
//   pipeline [--out DIR] [--quiet] DESCRIPTION   the calculation; the files go to DIR (created
//                                                when missing, default the current folder) and
//                                                the pipeline's curve is printed on `out`
//   pipeline --answers [--out DIR] DESCRIPTION   the answers of every dialogue run on `out`; the
//                                                calculation runs in a scratch folder that reads
//                                                DIR's files, DIR is left as it is
//   pipeline [--pump FILE] [--csv DIR] [--report FILE.html] ... DESCRIPTION
//                                                with a pump ([pump] or --pump) the duty point
//                                                after the curve: its tables, the CSV files, the
//                                                report (duty_program.h)
//   pipeline --help | --version
// 0 done, 1 a step stopped, 2 a fault of the fatal error report (or a folder that cannot be
// made), 3 a question the description gives no answer for, 64 a description that cannot be read
// or a command line that is wrong. Every failure is one line on `err`.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pipeline

// What the program pipeline prints on standard output: the answers of every dialogue run
// (--answers), and after a calculation the pipeline's curve as a table and the files written.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "description.h"
#include "runner.h"

namespace pipeline {

// Per dialogue run a comment line, "# segdata: segment 4 (line 7)" ("# netcurve" for the
// pipeline), then its answers one a line (a bare Enter as an empty line).
void printAnswers(std::ostream& out, const std::vector<StepAnswers>& runs);

// "12 files written in /w/out:" and the names, a blank before each, the lines kept within 78
// columns; `noun` is the singular ("file", "table").
void printWritten(std::ostream& out, const std::vector<std::string>& names, const char* noun,
                  const std::string& folder);

// What the description looked up or converted, a line each with its place; the pipeline's curve
// (when the description has a [pipeline]) as rows of I, Q (l/s), Hpotr and, for two sections,
// Hrasp (m), as netcurve shows them; then the files written in the folder.
void printResult(std::ostream& out, const Description& description, const Outcome& outcome,
                 const Folder& folder);

}  // namespace pipeline

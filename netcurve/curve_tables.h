// The curve tables of netcurve: the four columns of a section's or the whole pipeline's
// characteristic curve, each a fixed table of 61 reals (index 0 never used, all zero at start), and
// the loading of a section curve file "SOED1.BAS" ... "SOED4.BAS" into them.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/fault.h"

namespace netcurve {

// One column of a curve: rows 1 ... Nint + 1 hold the curve, the rows after it read as 0, and an
// index beyond 60 is a table index out of range (code 9).
using CurveTable = console::Table<float, 0, 60>;

// The columns of a characteristic curve: flow rate Q (l/s), head loss Hw, required head Hpotr and
// available head Hrasp (m).
struct CurveTables {
  CurveTable Q;
  CurveTable Hw;
  CurveTable Hpotr;
  CurveTable Hrasp;
};

// The curve of one section of the main line, as its section curve file gives it.
using SectionCurve = CurveTables;
// The required-head curve of the whole pipeline; its Hw column is never filled.
using PipelineCurve = CurveTables;

// Reads a section curve file into the section's tables with the field reader: the section number
// and connection type (read, not used) and Nint, the column header text, then for rows
// I = 1 ... Nint + 1 the row number (dropped), Q, Hw, Hpotr and Hrasp. The lines after the rows are
// not read. Returns the file's Nint. A missing file is code 53, a short one code 62, a row beyond
// 60 code 9.
std::int16_t loadSection(const std::string& fileName, SectionCurve& section);

}  // namespace netcurve

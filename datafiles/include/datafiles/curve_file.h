// The characteristic curve file of a segment "HPOT1.BAS" ... "HPOT30.BAS" as segcurve writes it:
// title line, interval-count line, column-header line, Nint + 1 point lines and the elevation line.
// Its reader is also the loader of every pipe of a connection, so it reads a connection segment
// file (the same name, written by joincurve) too, in the same order of fields.
#pragma once

#include <string>

#include "datafiles/curve.h"
#include "records/whole_file.h"
#include "records/write_batch.h"

namespace datafiles {

// The curve file name of segment n: "HPOT<n>.BAS".
std::string curveFileName(int n);

// The column header that segcurve writes (CP866).
const std::string& segmentColumnHeader();

// Writes the title line ("title",number), the interval-count line (zoned Nint), the column-header
// line ("     i          Q          Hw        Hпотp       Hpасп"), rows 1 ... Nint + 1 as five
// fields "######.####" (the row number and Q, Hw, Hpotr, Hrasp) and the elevation line (Z1, Z2 as
// "#####.##"). Replaces any file of that name.
// With a batch, the file is handed to it complete and put in place at its commit
// (records/write_batch.h).
void writeCurveFile(const std::string& fileName, const Curve& curve,
                    console::WriteBatch* batch = nullptr);

// Reads, field by field: the title (text), the number (integer), Nint (integer), the column header
// (text), then for rows 1 ... Nint + 1 the row number (integer, dropped) and Q, Hw, Hpotr, Hrasp,
// each value read and then stored into its row, then Z1 and Z2. A file of 60 or more intervals is
// code 9 at row 61; a missing file code 53, a short one code 62. From a connection segment file
// the last line's words give Z1 = Z2 = 0. When opened is given, it receives the identity of the
// file read (by its open, not by its name again), for a program that must never write over it.
// With a batch, a file that it holds for the name (written, not yet in place) is read instead
// of what stands at the name.
Curve readCurveFile(const std::string& fileName, console::FileIdentity* opened = nullptr,
                    const console::WriteBatch* batch = nullptr);

}  // namespace datafiles

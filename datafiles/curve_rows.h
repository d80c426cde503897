// What the curve file formats share: the row lines of a curve, written and read.
#pragma once

#include "datafiles/curve.h"
#include "records/record_file.h"

namespace datafiles {

// How the row number that starts each row line is read (and dropped).
enum class RowNumber {
  kInteger,  // stored into an integer: beyond -32768 ... 32767 is code 6 (joincurve's loader)
  kNumber,   // taken as a number only (netcurve's loader)
};

// Rows 1 ... Nint + 1 of the curve, one formatted line each: the row number as a real, then Q,
// Hw, Hpotr and Hrasp, every field through the pattern.
void writeRows(console::RecordWriter& out, const char* pattern, const Curve& curve);

// Rows 1 ... curve.Nint + 1, each the row number and the four values; every value is read and then
// stored into its row, so a row beyond 60 is code 9 once its first value has been read.
void readRows(console::FieldReader& in, RowNumber rowNumber, Curve& curve);

// Rows 1 ... Nint + 1 of the curve as the row lines hold them: every value written through a
// pattern of four decimals and read back (storedFourDecimals, stored_curve.h). The other fields
// stay as they are.
void storeRows(Curve& curve);

}  // namespace datafiles

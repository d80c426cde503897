// The curves of a calculation as their files hold them, without writing the files: what the
// reader of each curve format gives back from the file that its writer writes for a curve. The
// files keep four decimals of every row value and two of a segment's elevations, so a curve that
// goes through a file is not the curve computed in memory; a calculation made in memory that
// must give the numbers of the one made through the files rounds its curves here, where the
// files would round them.
#pragma once

#include "datafiles/curve.h"

namespace datafiles {

// The formats a curve is kept in between the programs.
enum class CurveFileKind {
  kSegmentCurve,       // HPOT<n>.BAS as segcurve writes it, read back as joincurve loads a pipe
  kConnectionSegment,  // HPOT<k>.BAS (APP.BAS) as joincurve saves a connection, loaded as a pipe
  kSection,            // SOED<m>.BAS, read back as netcurve loads a section
  kPipeline,           // HPTSUM.BAS, read back as curveplot and the duty run read it
};

// The curve as the reader gives it back from the file of that kind: rows 1 ... Nint + 1 each
// value through its field of four decimals; a segment's curve its elevations Z1 and Z2 through
// their fields of two decimals; a connection segment's and a section's curve Z1 = Z2 = 0, as
// their readers leave them; the pipeline's Z1 = Z2 = 0 of its last line. The texts, numbers and
// counts stay as they are.
Curve storedCurve(const Curve& curve, CurveFileKind kind);

// A value of a row as its field ("######.####") writes it and the field reader reads it back:
// the value rounded half up in magnitude to four decimals, then to single precision
// (storedFourDecimals(0.03125f) is 0.0313f, storedFourDecimals(-0.00001f) is -0.0f). It equals
// numbers::toReal(numbers::parseNumber(numbers::formatFieldForFile(pattern, value))) for every
// float, and is computed without the texts where that is exact (below 10^9 in magnitude).
float storedFourDecimals(float value);

// An elevation as the curve file's last line ("#####.##") holds it, the same way.
float storedTwoDecimals(float value);

}  // namespace datafiles

// What the segment data entry makes of its answers before the segment data file is written: the
// file's header text and its SI units (the pressures typed in kPa held in Pa, the diameters and
// roughnesses typed in mm held in m). segdata's dialogue and the pipeline program both go through
// these, so that a segment typed and a segment described give the same file to the byte.
#pragma once

#include <string>

#include "datafiles/segment_data.h"

namespace segdata {

// The header text of every segment data file (CP866), which the segment number follows.
std::string segmentHeader();

// The end pressures P1 and P2, typed in kPa, into Pa: each toReal(P × 1000), P1 first. A result
// beyond the real range is code 6 at the site "the pressures in pascals" (1005).
void pressuresInPascals(datafiles::SegmentData& data);

// A length typed in mm, in m: toReal(mm / 1000). Never faults on a single-precision value.
float metres(float millimetres);

// The diameters and roughnesses of pipes 1 ... Ntr, typed in mm, into m (metres, pipe by pipe),
// at the site "the pipe diameters and roughnesses in metres" (1015). Nothing for Ntr below 1.
void pipesInMetres(datafiles::SegmentData& data);

}  // namespace segdata

// What segcurve makes of its answers and of the segment data file beside the curve's rows: the
// viscosity in SI units and the fields of the curve file that are not rows. segcurve's dialogue
// and the pipeline program both go through these, so that a curve computed from typed answers and
// one computed from a description give the same file to the byte.
#pragma once

#include "datafiles/curve.h"
#include "datafiles/segment_data.h"

namespace segcurve {

// The kinematic viscosity typed in stokes, in m²/s: toReal(St × 0.0001), at the site "the
// viscosity in m²/s" (2004). Never faults on a single-precision value.
float viscosityInSi(float stokes);

// Sets the fields of the segment's curve file beside its rows from the segment data as read from
// its file: the title (the data file's header), the number (the segment number read, Notr) and the
// elevations Z1 and Z2.
void labelSegmentCurve(datafiles::Curve& curve, const datafiles::SegmentData& data);

}  // namespace segcurve

// The statements of the pipeline program that can raise a fault, with their fixed numbers in the
// fatal error report (6000 ... 6099): each step of a calculation runs under its own mark, so that
// a fault that neither the model nor a file names reports the step it came from.
#pragma once

#include "numbers/fault.h"

namespace pipeline::site {

using numbers::Site;

inline constexpr Site kSegmentData{6001, "the data of a described segment, as segdata stores it"};
inline constexpr Site kSegmentCurve{6002, "the curve of a described segment, as segcurve makes it"};
inline constexpr Site kConnection{6003, "a described connection, as joincurve computes it"};
inline constexpr Site kPipelineCurve{6004, "the described pipeline, as netcurve lays it out"};

}  // namespace pipeline::site

// The required-head curve of a segment: the model evaluated at 21 flow rates from almost zero up to
// the largest flow rate of interest. The flow rates are accumulated step by step in single
// precision, as segcurve has always stepped them, so that a curve computed here and one computed
// row by row by the dialogue are the same to the bit.
#pragma once

#include <cstdint>

#include "datafiles/curve.h"
#include "datafiles/segment_data.h"
#include "hydraulics/segment_model.h"

namespace hydraulics {

// Interval count of every segment curve: Nint + 1 = 21 points.
inline constexpr std::int16_t kSegmentIntervals = 20;

// The flow rate of one chain at the current point and the step to the next one, m³/s.
struct FlowSteps {
  float dQ = 0;    // the largest flow rate / Nint
  float flow = 0;  // the current flow rate
};

// The first point's flow rate, 10⁻⁹ m³/s (not 0: no velocity or Reynolds number may be zero), and
// the step for a largest flow rate of one chain given in l/s.
FlowSteps firstFlowStep(float maxFlowLitres);

// On to the next point: flow = ΔQ + flow, rounded to single precision.
void nextFlowStep(FlowSteps& steps);

// The flow rate that the curve file holds for a point: the flow of one chain times the bundle
// count, in l/s.
float bundleFlow(float flow, std::int16_t bundle);

// The whole curve of the segment, rows 1 ... 21 with Nint = 20 (the other fields of the curve are
// left as they are): for a caller that shows nothing while it is computed. A fault of the model
// ends it where the dialogue's tabulation would end.
datafiles::Curve segmentCurve(const FluidProperties& fluid, const datafiles::SegmentData& segment,
                              float maxFlowLitres, std::int16_t bundle);

}  // namespace hydraulics

// The required-head curve of a segment: the model evaluated at 21 flow rates from almost zero up to
// the largest flow rate of interest. The one loop that makes the points: segcurve's dialogue, which
// shows each point as soon as it is computed, and the program pipeline, which shows none, both
// drive it, so that their curves cannot differ. The flow rates are accumulated step by step in
// single precision.
#pragma once

#include <cstdint>

#include "datafiles/curve.h"
#include "datafiles/segment_data.h"
#include "hydraulics/segment_model.h"

namespace hydraulics {

// Interval count of every segment curve: Nint + 1 = 21 points.
inline constexpr std::int16_t kSegmentIntervals = 20;

// One point of a segment's curve as it is computed.
struct SegmentPoint {
  int i = 0;           // its row, 1 ... 21
  float flow = 0;      // the flow rate of one chain, m³/s
  SegmentHeads heads;  // the heads there, as the curve holds them
};

// Told of each point of a segment's curve in turn, as soon as its heads are computed: before the
// flow rate of the bundle is stored for it and before the next point is computed.
class SegmentPointObserver {
 public:
  virtual ~SegmentPointObserver() = default;
  virtual void point(const SegmentPoint& point) = 0;
};

// The curve of the segment, rows 1 ... 21 with Nint = 20 (the other fields of the curve are left
// as they are). Point by point: the flow rate of one chain (10⁻⁹ m³/s at the first point, not 0,
// since no velocity or Reynolds number may be zero; then ΔQ + flow, rounded to single precision,
// with ΔQ = the largest flow rate in m³/s / 20), its heads Hw, Hpotr and Hrasp (segmentHeads),
// the observer told, then Q = the flow of one chain times the bundle count, in l/s. A fault of the
// model ends the curve at the point where it is met, after the points before it were told. A
// largest flow rate below 0 (flows the other way) is code 5 before the first point, a bundle count
// below 1 (a Q of 0 or below beside the heads of a flow) code 5 when the first point's Q is stored.
datafiles::Curve segmentCurve(const FluidProperties& fluid, const datafiles::SegmentData& segment,
                              float maxFlowLitres, std::int16_t bundle,
                              SegmentPointObserver* observer = nullptr);

}  // namespace hydraulics

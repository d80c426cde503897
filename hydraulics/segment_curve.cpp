// The points of a segment's curve, one after another.
#include "hydraulics/segment_curve.h"

#include "numbers/fault.h"
#include "sites.h"

namespace hydraulics {

namespace {

// The first flow rate, m³/s.
constexpr double kFirstFlow = 1e-9;
// l/s per m³/s.
constexpr int kLitres = 1000;

// The flow rate of one chain at the current point and the step to the next one, m³/s.
struct FlowSteps {
  float dQ = 0;    // the largest flow rate / Nint
  float flow = 0;  // the current flow rate
};

FlowSteps firstFlowStep(float maxFlowLitres) {
  const numbers::At at(site::kFlowSteps);
  const float maxFlow = numbers::toReal(static_cast<long double>(maxFlowLitres) / kLitres);
  FlowSteps steps;
  steps.dQ = numbers::toReal(static_cast<long double>(maxFlow) / kSegmentIntervals);
  steps.flow = numbers::toReal(kFirstFlow);
  return steps;
}

void nextFlowStep(FlowSteps& steps) {
  const numbers::At at(site::kFlowSteps);
  steps.flow = numbers::toReal(static_cast<long double>(steps.dQ) + steps.flow);
}

float bundleFlow(float flow, std::int16_t bundle) {
  const numbers::At at(site::kBundleFlow);
  return numbers::toReal(static_cast<long double>(flow) * bundle * kLitres);
}

}  // namespace

datafiles::Curve segmentCurve(const FluidProperties& fluid, const datafiles::SegmentData& segment,
                              float maxFlowLitres, std::int16_t bundle,
                              SegmentPointObserver* observer) {
  datafiles::Curve curve;
  curve.Nint = kSegmentIntervals;
  FlowSteps steps = firstFlowStep(maxFlowLitres);
  for (int i = 1; i <= curve.Nint + 1; ++i) {
    const SegmentHeads heads = segmentHeads(fluid, segment, steps.flow);
    curve.Hw(i) = heads.Hw;
    curve.Hpotr(i) = heads.Hpotr;
    curve.Hrasp(i) = heads.Hrasp;
    if (observer != nullptr) observer->point({i, steps.flow, heads});
    curve.Q(i) = bundleFlow(steps.flow, bundle);
    nextFlowStep(steps);
  }
  return curve;
}

}  // namespace hydraulics

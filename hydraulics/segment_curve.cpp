// The points of a segment's curve, one after another.
#include "hydraulics/segment_curve.h"

#include <cstdio>
#include <string>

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

// A value in the words of a fault's detail: "-10".
std::string shownValue(long double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%Lg", v);
  return buffer;
}

FlowSteps firstFlowStep(float maxFlowLitres) {
  const numbers::At at(site::kFlowSteps);
  // The flow rates would fall below 0 from the second point on: a flow the other way, which the
  // heads of the model do not describe (its Reynolds numbers and friction losses turn negative).
  if (maxFlowLitres < 0)
    numbers::raiseFault(numbers::kIllegalCall,
                        "the largest flow rate " + shownValue(maxFlowLitres) + " l/s is below 0");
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
  // No chain, or fewer than none, carries no flow while the heads are those of one chain's flow.
  if (bundle < 1)
    numbers::raiseFault(numbers::kIllegalCall,
                        "the bundle count " + std::to_string(bundle) + " is below 1");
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

// The largest flow rates that make the curves cover a pump's operating point. A segment's curve
// reaches its largest flow rate (of one chain), a connection's as far as its pipes' curves let it,
// and the pipeline's rows end where a section's curve ends: where the pump meets the pipeline
// beyond that, the curves give no operating point although the model finds one. Computed in
// memory: the crossing on the model, the flow each segment carries there (the state), each
// segment's largest flow rate raised to a round number above it, and the curves computed again to
// see that they cover the crossing, raised further where they do not.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "description.h"
#include "hydraulics/duty_point.h"
#include "hydraulics/pump.h"

namespace pipeline {

// A segment's largest flow rate, changed.
struct LargestFlow {
  std::size_t segment = 0;  // index in Description::segments
  double carries = 0;       // the flow of one chain at the crossing on the model, l/s (0: none, or
                            // it stands in no section of the pipeline)
  bool inPipeline = true;   // it stands in the pipeline
  Number was;               // its largest flow rate as described ("auto" for a chosen one)
  Number chosen;            // the largest flow rate that covers, as the dialogue is given it
};

struct Coverage {
  double crossing = 0;  // the flow rate covered, l/s: the crossing on the model, or where the
                        // pump and the pipeline do not meet there, the pump's largest flow
  bool onModel = true;  // a crossing on the model
  double curveEnd = 0;  // where the pipeline's computed rows end with the flows chosen, l/s
  std::vector<LargestFlow> flows;  // the segments whose largest flow rate changes, in order
  // The pump's crossings on the model (operatingPointsOnModel), which the largest flow rates do
  // not move: the duty run takes them instead of searching again.
  std::vector<hydraulics::ModelPoint> model;
};

enum class CoverMode {
  kAuto,   // every segment of largest_flow = "auto" gets the round number above the flow it
           // carries (the pump's crossing flow where it carries none); the others stay
  kRaise,  // only segments whose curve falls short are raised (the advice for fixed flows)
};

// The largest flow rates that cover the crossing of the pump (the set's head curve) with the
// description's pipeline, or where `wanted` is given (the pumps' speed is to be found for that
// flow rate) that flow rate instead of the crossing. In kRaise mode, an empty list where the pump
// and the pipeline do not meet on the model (there is nothing to cover). Why it cannot be found, in
// one sentence: the pipeline cannot be solved on the model (networkOf, networkCurves, pipelineState
// refuse it), or the curves do not cover the crossing after the largest flows were raised eight
// times. A fault of the model's arithmetic passes through as numbers::Fault.
std::variant<Coverage, std::string> coveringFlows(const Description& description,
                                                  const hydraulics::PumpCurve& pump, CoverMode mode,
                                                  std::optional<double> wanted = std::nullopt);

// The description with the largest flow rates of `coverage` in place of the segments' own: what
// the calculation runs and --answers shows ("auto" is then no longer held by any of them).
Description withLargestFlows(const Description& description, const Coverage& coverage);

// The rows of a pipeline's curve that the pump is met on: its first rows where the flow rate stays
// that of row 1 while the head rises (a diverging section 1 whose branches take no flow yet) left
// out but the last of them, where the curve starts; as curveplot reads a connection's file.
std::vector<hydraulics::FlowHead> withoutIdleRows(std::vector<hydraulics::FlowHead> rows);

// The round number above a flow rate (above 0): two significant digits, up (12.47 -> 13,
// 0.873 -> 0.88, 137 -> 140).
double roundUp(double flow);

}  // namespace pipeline

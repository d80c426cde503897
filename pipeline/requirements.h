// What [require] asks of a duty point, checked: the flow at the duty point, the largest and the
// smallest velocity of every pipe (the suction line's too), and the pump's head margin at the flow
// the consumers need. Each check compares the value as the tables print it with the limit as
// written, so that a row reads the same as its verdict. The single run reports them in a table of
// their own; a sweep's rows say which fail and by how much.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "duty_description.h"
#include "duty_run.h"

namespace pipeline {

// A pipe where it stands in the state: its segment (the index in the network's segments), its
// place in the segment, whether the segment takes flow, whether it is the suction line.
struct PipePlace {
  std::size_t segment = 0;
  std::size_t pipe = 0;  // from 0
  bool flowing = true;
  bool suction = false;
};

// How a place reads: "segment 3, pipe 1", "segment 10, pipe 1 (the suction line)", a branch that
// takes no flow "segment 4, pipe 1 (no flow)".
std::string placeName(const hydraulics::Network& network, const PipePlace& place);

// The fastest and the slowest pipe of the state at the duty point, the suction line's among them,
// with their velocities (m/s, as the model computes them); the first of equal ones.
struct VelocityExtremes {
  double highest = 0;
  PipePlace highestAt;
  double lowest = 0;
  PipePlace lowestAt;
};

// None where the run has no state (the model could not be used).
std::optional<VelocityExtremes> velocityExtremes(const DutyRun& run);

// The pump's head margin at a flow rate: the set's head there less the pipeline's required head
// (on the model, else on the curve's rows), m; none, with why, where the flow lies beyond the
// pump's points or the curve's computed range.
struct HeadMargin {
  double flow = 0;  // l/s
  std::optional<double> pumpHead, requiredHead, margin;
  std::string why;
};
// The pipeline's required head on the model at a flow rate (l/s), as pipelineRequiredHead of the
// run's network and curves gives it: where a caller keeps it for runs on the same network.
using RequiredHeadOnModel = std::function<double(double flow)>;
// `onModel`, where given, stands for pipelineRequiredHead of the run's network and curves.
HeadMargin headMargin(const DutyRun& run, double flow, const RequiredHeadOnModel& onModel = {});

// One requirement checked.
struct RequirementCheck {
  std::string name;   // the key: "flow_min", "velocity_max", "velocity_min", "head_margin_min"
  std::string limit;  // as written
  std::string unit;   // "l/s", "m/s", "m"
  std::optional<double> value;  // what the duty point gives; none where it cannot be known
  int digits = 4;               // the decimals the value is printed with
  std::string where;            // the pipe of a velocity, the heads of the margin
  bool holds = false;
  double by = 0;    // how far the printed value falls short of the limit (0 where it holds)
  std::string why;  // where there is no value: why
};

// Every requirement of the table, in the order flow_min, velocity_max, velocity_min,
// head_margin_min, each where the table gives it. A requirement that the run cannot give a value
// for (no duty point, no state, a flow beyond the pump's points) does not hold.
// `onModel` as headMargin's.
std::vector<RequirementCheck> checkRequirements(const RequireTable& require, const DutyRun& run,
                                                const RequiredHeadOnModel& onModel = {});

// The value of a check as printed, with its unit ("1.342 m/s"), or "-" where there is none.
std::string shownValue(const RequirementCheck& check);

// A failing check in a few words: "velocity_max: 1.682 m/s, 0.182 above 1.5" or
// "head_margin_min: not known: ..." ; "" where it holds.
std::string failureText(const RequirementCheck& check);

}  // namespace pipeline

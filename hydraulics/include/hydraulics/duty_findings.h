// What a design report must say about a state and a pump's duty: the limits an engineer checks,
// each finding naming where and why in one sentence.
//   - velocities outside a range (default 0.5 ... 3 m/s), pipe by pipe;
//   - flow in the laminar zone (Re ≤ 2320, where the model uses 64 / Re), or in the transition
//     zone 2320 < Re < 4000, where the flow is neither laminar nor fully turbulent and the
//     model's turbulent formulas (Blasius or Altshul, which it takes from Re = 2320 on) are
//     uncertain;
//   - a branch that takes no flow; a node that no flow balances;
//   - a column that the curve algebra leaves out where a connection uses it (the head loss of a
//     branched connection, which keeps none, in a series connection or as a section 2 ... 4);
//   - a pump working outside its points, or outside its efficiency or NPSH points, at a negative
//     head margin (its head short of the required head at a wanted flow rate), or at a negative
//     NPSH margin.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hydraulics/network.h"
#include "hydraulics/network_state.h"
#include "hydraulics/pump_duty.h"

namespace hydraulics {

// The limits checked; the laminar limit is the model's own, 2320.
struct DutyLimits {
  double lowestVelocity = 0.5;   // m/s
  double highestVelocity = 3.0;  // m/s
  double turbulentFrom = 4000;   // Re: the transition zone ends here
};

struct Finding {
  enum class Kind {
    kLowVelocity,
    kHighVelocity,
    kLaminar,
    kTransition,
    kNoFlow,
    kUnbalanced,
    kLeftOut,
    kPumpOutsidePoints,
    kEfficiencyOutsidePoints,
    kNpshOutsidePoints,
    kNegativeHeadMargin,
    kNegativeNpshMargin,
    kNote,  // what a balanced node's reader should know (ConnectionState::notes)
  };
  Kind kind;
  std::string where;  // "segment 2, pipe 1 (pipe 2 of connection 1 (parallel), in section 1)"
  std::string why;    // "velocity 0.31 m/s is below 0.5 m/s"
};

// The findings of a state: every pipe of every segment where it stands, every connection.
std::vector<Finding> stateFindings(const Network& network, const NetworkState& state,
                                   const DutyLimits& limits = {});

// What the curve algebra leaves out in the network's pipeline: a branched connection (which keeps
// only its required or available head) where a series connection or the pipeline adds its head
// loss. Depends only on the network's layout.
std::vector<Finding> leftOutFindings(const Network& network);

// The findings of a pump's duty: outside its points (head, efficiency, NPSH), a negative NPSH
// margin (where one is known), and a negative head margin at a wanted flow rate: the set's head
// there (setHead at wantedQ) less the required head there (requiredAtWanted).
struct WantedFlow {
  double Q = 0;          // l/s
  double requiredH = 0;  // the pipeline's required head at Q, m
};
std::vector<Finding> pumpFindings(const PumpSet& set, const PumpDuty& duty,
                                  const std::optional<NpshCheck>& npsh,
                                  const std::optional<WantedFlow>& wanted);

}  // namespace hydraulics

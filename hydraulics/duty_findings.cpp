// The limits of a state and of a pump's duty, as findings for a report.
#include "hydraulics/duty_findings.h"

#include <cstdio>
#include <utility>

#include "hydraulics/pump_speed.h"

namespace hydraulics {

namespace {

// The model's laminar limit.
constexpr double kLaminarLimit = 2320;

// Fixed decimals, rounded by snprintf: 0.4987 with 2 digits gives "0.50". The buffer takes at most
// 39 characters, and a longer number is cut there rather than written past its end.
std::string number(double v, int digits = 4) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.*f", digits, v);
  return buffer;
}

// A velocity and its limit with as many decimals (2 at least) as tell them apart: 0.4987 m/s
// below 0.5 m/s is "0.499 ... 0.500", not "0.50 ... 0.50".
std::pair<std::string, std::string> apart(double v, double limit) {
  // The search for distinct texts ends at 6 decimals, so closer values still print alike:
  // 0.4999999 against 0.5 gives "0.500000" twice.
  int digits = 2;
  while (digits < 6 && number(v, digits) == number(limit, digits)) ++digits;
  return {number(v, digits), number(limit, digits)};
}

// An empty place adds nothing, so a name is never followed by empty brackets.
std::string around(const std::string& place) { return place.empty() ? "" : " (" + place + ")"; }

// The two kinds whose curve keeps no head loss, which leftOutFindings looks for.
bool branched(ConnectionKind kind) {
  return kind == ConnectionKind::kDiverging || kind == ConnectionKind::kConverging;
}

}  // namespace

// Findings come in the state's own order, connections before segments. The state holds indices
// into the network's connections and segments, so it must have been computed for this same
// network.
std::vector<Finding> stateFindings(const Network& network, const NetworkState& state,
                                   const DutyLimits& limits) {
  std::vector<Finding> out;
  for (const ConnectionState& c : state.connections) {
    const NetworkConnection& con = network.connections[c.connection];
    const std::string where = con.name + " (" + connectionKindName(con.type) + ")" +
                              around(placeText(network, c.path, c.section));
    // Balance and notes are separate: an unbalanced connection still reports each of its notes.
    if (!c.balanced) out.push_back({Finding::Kind::kUnbalanced, where, "not balanced: " + c.why});
    for (const std::string& note : c.notes) out.push_back({Finding::Kind::kNote, where, note});
  }
  for (const SegmentState& s : state.segments) {
    const NetworkSegment& seg = network.segments[s.segment];
    const std::string place = around(placeText(network, s.path, s.section));
    // A segment without flow gets this one finding. Skipping its pipes keeps a standstill from
    // also being reported as a low velocity and as laminar flow.
    if (!s.flowing) {
      out.push_back({Finding::Kind::kNoFlow, seg.name + place,
                     "carries no flow: the head at its node does not reach the head it needs "
                     "to take any"});
      continue;
    }
    for (std::size_t j = 0; j < s.detail.pipes.size(); ++j) {
      const PipeDetail& p = s.detail.pipes[j];
      const std::string where = seg.name + ", pipe " + std::to_string(j + 1) + place;
      // Both velocity limits are themselves allowed: only a value strictly beyond one is reported.
      if (p.v < limits.lowestVelocity) {
        const auto [v, limit] = apart(p.v, limits.lowestVelocity);
        out.push_back({Finding::Kind::kLowVelocity, where,
                       "velocity " + v + " m/s is below " + limit + " m/s"});
      }
      if (p.v > limits.highestVelocity) {
        const auto [v, limit] = apart(p.v, limits.highestVelocity);
        out.push_back({Finding::Kind::kHighVelocity, where,
                       "velocity " + v + " m/s is above " + limit + " m/s"});
      }
      // The Reynolds bands exclude each other, but come in addition to a velocity finding. Exactly
      // 2320 is still laminar, and from turbulentFrom upwards nothing is said: with 4000 there, Re
      // 509 is laminar, 2971 is in transition and 31800 passes.
      if (p.Re <= kLaminarLimit)
        out.push_back({Finding::Kind::kLaminar, where,
                       "laminar flow (Re = " + number(p.Re, 0) + ", at most 2320): λ = 64 / Re"});
      else if (p.Re < limits.turbulentFrom)
        out.push_back({Finding::Kind::kTransition, where,
                       "flow in the transition zone (Re = " + number(p.Re, 0) + ", 2320 ... " +
                           number(limits.turbulentFrom, 0) +
                           "), where the model's turbulent friction factor is uncertain"});
    }
  }
  return out;
}

// Needs no state: what is left out follows from how the network is put together, whatever the
// flow.
std::vector<Finding> leftOutFindings(const Network& network) {
  std::vector<Finding> out;
  // Looks the index up among the connections, so it may be called only for a pipe that is a
  // connection; a segment's index would name something unrelated.
  const auto name = [&](const NetworkPipe& p) {
    return network.connections[p.index].name + " (" +
           connectionKindName(network.connections[p.index].type) + ")";
  };
  for (const NetworkConnection& c : network.connections) {
    if (c.type != ConnectionKind::kSeries) continue;
    // Starts at the second pipe and ends with the third; the text counts from 1, so k = 1 is "pipe
    // 2".
    for (std::size_t k = 1; k < c.pipes.size() && k < 3; ++k) {
      const NetworkPipe& p = c.pipes[k];
      // The kind is tested first because the index points into the connections only when the pipe
      // is one.
      if (p.kind == NetworkPipe::Kind::kConnection && branched(network.connections[p.index].type))
        out.push_back({Finding::Kind::kLeftOut, c.name + " (series)",
                       "pipe " + std::to_string(k + 1) + " is " + name(p) +
                           ", whose curve keeps no head loss: the series connection adds none "
                           "for it"});
    }
  }
  if (network.pipeline) {
    const std::vector<std::size_t>& sections = network.pipeline->sections;
    // As in a series connection the first one is passed over, but here every later section is
    // looked at.
    for (std::size_t k = 1; k < sections.size(); ++k) {
      // A section is a plain connection index; wrapping it as a pipe lets name() serve both loops.
      const NetworkPipe p{NetworkPipe::Kind::kConnection, sections[k]};
      if (branched(network.connections[p.index].type))
        out.push_back({Finding::Kind::kLeftOut, "the pipeline",
                       "section " + std::to_string(k + 1) + " is " + name(p) +
                           ", whose curve keeps no head loss: the pipeline adds none for it"});
    }
  }
  return out;
}

std::vector<Finding> pumpFindings(const PumpSet& set, const PumpDuty& duty,
                                  const std::optional<NpshCheck>& npsh,
                                  const std::optional<WantedFlow>& wanted) {
  std::vector<Finding> out;
  const std::string where = set.count > 1 ? "each pump" : "the pump";
  // Empty at the full speed, so the ratio appears in the texts only where it changes the curve.
  const std::string speed =
      set.speed == 1 ? std::string() : " at the speed ratio " + number(set.speed, 3);
  const auto range = [&](const PumpCurve& c) {
    const FlowRange d = c.domain();
    return number(d.lo) + " ... " + number(d.hi) + " l/s";
  };
  // The duty's flow is that of one pump, so the range quoted beside it comes from a single pump's
  // curve at the set's speed. Where that speed yields no curve, there is no range to quote and the
  // finding is dropped.
  const PumpCurveResult one = atSpeed(set.head, set.speed);
  if (!duty.withinPoints && std::holds_alternative<PumpCurve>(one))
    out.push_back({Finding::Kind::kPumpOutsidePoints, where,
                   "its flow " + number(duty.pumpQ) + " l/s lies outside its points " +
                       range(std::get<PumpCurve>(one)) + speed});
  // A pump given without an efficiency curve is not reported for lacking one; the NPSH curve below
  // is treated the same way.
  if (set.efficiency && !duty.efficiencyWithinPoints)
    out.push_back({Finding::Kind::kEfficiencyOutsidePoints, where,
                   "its flow " + number(duty.pumpQ) +
                       " l/s lies outside its efficiency points: no shaft power is given"});
  if (set.npshRequired && !duty.npshWithinPoints)
    out.push_back({Finding::Kind::kNpshOutsidePoints, where,
                   "its flow " + number(duty.pumpQ) +
                       " l/s lies outside its NPSH points: no NPSH required is given"});
  // A margin of exactly 0 is not reported. The text reads the required value without a test of its
  // own, so a check that carries a margin must carry that value too.
  if (npsh && npsh->margin && *npsh->margin < 0)
    out.push_back({Finding::Kind::kNegativeNpshMargin, where,
                   "NPSH available " + number(npsh->available, 2) + " m is below the " +
                       number(*npsh->required, 2) + " m required (margin " +
                       number(*npsh->margin, 2) + " m): the pump cavitates"});
  if (wanted) {
    // The wanted flow is held against the head curve of the whole set, not against the single
    // pump's curve used above.
    const PumpCurveResult head = setHead(set);
    if (const auto* curve = std::get_if<PumpCurve>(&head)) {
      const FlowRange d = curve->domain();
      // Both ends of the range count as inside. Outside it only the range is reported, so no head
      // is read off the curve beyond its points.
      if (wanted->Q < d.lo || wanted->Q > d.hi) {
        out.push_back({Finding::Kind::kPumpOutsidePoints, where,
                       "the wanted flow " + number(wanted->Q) + " l/s lies outside the points " +
                           range(*curve) + speed});
      } else {
        // On a line from 56 m at 8 l/s to 20 m at 12 l/s, a wanted 9 l/s gives 47 m; against 50 m
        // required the margin is -3, written as a shortfall of 3.0000 m.
        const double margin = curve->headAt(wanted->Q) - wanted->requiredH;
        if (margin < 0)
          out.push_back({Finding::Kind::kNegativeHeadMargin, where,
                         "at the wanted flow " + number(wanted->Q) + " l/s the head " +
                             number(curve->headAt(wanted->Q)) + " m falls short of the " +
                             number(wanted->requiredH) + " m required by " + number(-margin) +
                             " m" + speed});
      }
    }
  }
  return out;
}

}  // namespace hydraulics

// A pump at another speed, by the affinity laws: at the speed ratio n (the speed over the maker's
// rated speed) every point of the curve moves to n times its flow rate and n² times its head,
// and keeps its efficiency. And the speed ratio at which the pump delivers a wanted flow rate
// against the head the pipeline requires there. Pure arithmetic on the pump curves of pump.h.
#pragma once

#include <optional>
#include <span>
#include <variant>

#include "hydraulics/pump.h"

namespace hydraulics {

// The curve of the pump at speed ratio n (finite, above 0): the line through the maker's points
// each moved to (n·Q, n²·H), or the quadratic fitted to the moved points, which is the fitted
// quadratic moved (a + b·Q + c·Q² becomes n²·a + n·b·Q + c·Q², with the same R²: the least
// squares commute with the affinity laws). A ratio that is not finite or not above 0 is the
// error of the points it would move them to.
PumpCurveResult atSpeed(const PumpCurve& pump, double n);

// A curve of a quantity that the affinity laws keep at the same point of the pump (efficiency):
// each point moved to (n·Q, value), the curve of the same kind through them.
PumpCurveResult flowsAtSpeed(const PumpCurve& curve, double n);

// The required head at flow Q on the straight lines through a curve's rows (flow rates rising),
// as operatingPoints reads them; empty outside the rows' flow range.
std::optional<double> headOnRows(std::span<const FlowHead> rows, double Q);

// Why no speed ratio delivers the wanted flow rate.
enum class SpeedFault {
  kHeadBeyondReach,  // at every speed at which Q lies within the pump's points the pump's head
                     // falls short of the required head: a faster speed takes Q below its
                     // first point
  kHeadBelowAll,     // at every such speed the pump's head is above the required head: a slower
                     // speed takes Q beyond its last point
  kBadRequest,       // Q not above 0, or a required head that is not finite
};

// The speed ratio n at which the pump (one pump or a set, at its rated speed) delivers the flow
// rate Q (l/s) against the required head H (m): n²·H1(Q / n) = H, with Q / n within the pump's
// points, for ratios up to kMostSpeedRatio. Where several ratios do, the smallest. Found by a scan
// of the ratios that put Q at each of the pump's points, then a bracketed search to 10⁻⁹.
inline constexpr double kMostSpeedRatio = 10;
std::variant<double, SpeedFault> speedForFlow(const PumpCurve& pump, double Q, double H);

}  // namespace hydraulics

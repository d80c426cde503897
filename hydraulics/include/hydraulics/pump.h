// The head curve of a pump, of identical pumps in series or in parallel, and its operating points
// on the required-head curve of a pipeline. A pump curve is either the piecewise-linear line
// through the maker's points or a quadratic H = a + b·Q + c·Q² fitted to them by least squares;
// either is defined over the flow range of its points only and is never extended past it. Flow
// rates are in l/s, heads in metres of liquid column. Pure arithmetic: no console, no files;
// faults in the data are returned as values.
#pragma once

#include <cstddef>
#include <span>
#include <variant>
#include <vector>

namespace hydraulics {

// A point of a head curve: the flow rate Q (l/s) and the head H (m).
struct FlowHead {
  double Q = 0;
  double H = 0;
  friend bool operator==(const FlowHead&, const FlowHead&) = default;
};

// A closed range of flow rates [lo, hi], l/s, lo ≤ hi.
struct FlowRange {
  double lo = 0;
  double hi = 0;
  friend bool operator==(const FlowRange&, const FlowRange&) = default;
};

// The coefficients of the fitted head curve H = a + b·Q + c·Q² (H in m, Q in l/s).
struct Quadratic {
  double a = 0;
  double b = 0;
  double c = 0;
};

enum class PumpCurveKind {
  kPoints,     // the line through the maker's points
  kQuadratic,  // the least-squares quadratic over the maker's points
};

// What is wrong with the points a pump curve was to be made from.
enum class PumpCurveFault {
  kNotFinite,        // a flow rate or head is infinite or not a number
  kOutOfRange,       // a flow rate or head that the programs' reals cannot hold: beyond
                     // ±3.4E+38, or other than 0 and nearer to it than ±1.2E-38
  kTooFewPoints,     // fewer points than the kind needs: 2 for the line, 3 for the quadratic
  kEqualFlowRates,   // two points have the same flow rate
  kFitNotComputable  // the quadratic cannot be fitted in doubles: flow rates so far apart against
                     // their differences that the fit cannot tell them apart, or its
                     // coefficients or heads come out infinite or NaN
};

struct PumpCurveError {
  PumpCurveFault fault = PumpCurveFault::kTooFewPoints;
  std::size_t index = 0;   // kNotFinite, kOutOfRange: the point's index in the order given
  std::size_t needed = 0;  // kTooFewPoints: the points the kind needs (2 or 3)
  std::size_t given = 0;   // kTooFewPoints: the points given
  double Q = 0;            // kEqualFlowRates: the flow rate given more than once
};

class PumpCurve;
using PumpCurveResult = std::variant<PumpCurve, PumpCurveError>;

// A pump head curve over its domain. Made only by lineThroughPoints or fittedQuadratic and
// combined by inSeries or inParallel, so its points are always finite and strictly ascending in
// flow rate.
class PumpCurve {
 public:
  PumpCurveKind kind() const { return kind_; }

  // The points the curve was made from, ascending in flow rate: the break points of the line, or
  // the points the quadratic was fitted to (for a chart's markers). Combined pumps carry the
  // points transformed like the curve.
  const std::vector<FlowHead>& points() const { return points_; }

  // The fitted coefficients; all zero for the line.
  const Quadratic& quadratic() const { return quadratic_; }

  // The coefficient of determination R² = 1 − SS_res / SS_tot of the fit over its points, 0 … 1;
  // 1 when all heads are equal (the constant fit explains them exactly). Always 1 for the line,
  // which passes through its points. Pumps in series or in parallel keep the single pump's R².
  double rSquared() const { return rSquared_; }

  // The flow range the curve is defined over: its first to its last point's flow rate.
  FlowRange domain() const { return {points_.front().Q, points_.back().Q}; }

  // The head at flow rate Q, meaningful inside the domain only. Exact at a break point of the
  // line. Outside the domain the line's end stretch, or the quadratic, is continued.
  double headAt(double Q) const;
  // A bound of the rounding error of headAt(Q): a few units of the last place of its largest term
  // (a far point of the line's stretch, a large coefficient times Q or Q²).
  double headErrorAt(double Q) const;

  friend PumpCurveResult lineThroughPoints(std::span<const FlowHead> points);
  friend PumpCurveResult fittedQuadratic(std::span<const FlowHead> points);
  friend PumpCurve inSeries(const PumpCurve& pump, int n);
  friend PumpCurve inParallel(const PumpCurve& pump, int n);

 private:
  PumpCurve() = default;

  PumpCurveKind kind_ = PumpCurveKind::kPoints;
  std::vector<FlowHead> points_;
  Quadratic quadratic_;
  double rSquared_ = 1;
};

// The piecewise-linear line through the maker's points, given in any order: they are sorted by
// flow rate. Errors, checked in this order: a non-finite value (kNotFinite, the first such point),
// a value out of the reals' range (kOutOfRange, the first such point), fewer than 2 points
// (kTooFewPoints), two points of equal flow rate (kEqualFlowRates, the lowest such flow rate).
PumpCurveResult lineThroughPoints(std::span<const FlowHead> points);

// The quadratic H = a + b·Q + c·Q² that minimises the sum of squared head residuals over the
// maker's points, given in any order. The flow rates are centred on their mean and scaled by
// their largest distance from it, and the fit is solved in polynomials orthogonal over the points,
// with no ill-conditioned normal equations; the coefficients are then expanded back in Q, which
// keeps them exact to rounding for a pump's flow ranges from near 0 (0 ... 50 l/s, 0 ... 100 m).
// Errors as for lineThroughPoints, with at least 3 points needed; then kFitNotComputable where
// fewer than 3 flow rates stay apart once centred and scaled, where the coefficients expanded in Q
// miss the fitted heads at the points by more than 1e-6 of the heads, or where the coefficients,
// R² or the heads over the domain (three times them, for pumps in series) are not all finite.
PumpCurveResult fittedQuadratic(std::span<const FlowHead> points);

// n identical pumps in series: at each flow rate the heads add, H = n · H1(Q); the domain stays.
// The line's points and the quadratic's coefficients are multiplied by n. A count below 1 is
// taken as 1, which returns the pump unchanged.
PumpCurve inSeries(const PumpCurve& pump, int n);

// n identical pumps in parallel: at each head the flow rates add, each pump delivering a share
// Q / n, so H = H1(Q / n) and the domain is n times the single pump's. The line's flow rates are
// multiplied by n; the quadratic becomes a + (b / n)·Q + (c / n²)·Q². A count below 1 is taken as
// 1, which returns the pump unchanged.
PumpCurve inParallel(const PumpCurve& pump, int n);

// Why a pump has no operating point on a required-head curve.
enum class NoCrossingReason {
  kBadRequiredHeadCurve,  // fewer than 2 rows, a value not finite, or flow rates not rising
  kPumpFlowsBelowCurve,   // the pump's domain ends below the curve's first flow rate
  kPumpFlowsAboveCurve,   // the pump's domain starts above the curve's last flow rate
  kPumpAbove,             // the pump's head exceeds the required head over the whole overlap
  kPumpBelow,             // the pump's head falls short of the required head over the whole
                          // overlap (a static head above the shut-off head, for example)
  kHeadsNotComputable,    // the heads at the flow rates searched are lost in rounding (a pump
                          // whose points lie far beyond the curve's flow rates): no crossing can
                          // be told from rounding noise
};

struct NoOperatingPoint {
  NoCrossingReason reason = NoCrossingReason::kBadRequiredHeadCurve;
  FlowRange pump;      // the pump curve's domain
  FlowRange pipeline;  // the required-head curve's flow range; {0, 0} for a bad curve
  FlowRange overlap;   // kPumpAbove, kPumpBelow, kHeadsNotComputable: the flow range searched;
                       // else {0, 0}
};

// The operating points, ascending in flow rate, or why there is none.
using OperatingPoints = std::variant<std::vector<FlowHead>, NoOperatingPoint>;

// Every point where the pump curve crosses or touches the required-head curve, given by its rows
// (flow rates strictly ascending) and taken as the piecewise-linear line through them, not
// extended past its first and last row. Only the overlap of the two domains is searched. It is
// cut at every row and every break point of the pump's line; on each stretch the difference of
// the two heads is linear (line) or quadratic (fit) and its zeros are solved exactly there, so a
// crossing at a row or break point is found once, a touching point once, and several crossings
// all. A head difference within 1e-12 of the two curves' heads at its own flow rate (at least
// 1 m) counts as zero, so that the tolerance follows the curves near each crossing, however high
// the pump reaches elsewhere; zeros closer than 1e-9 of the largest flow rate searched (at least
// 1 l/s) are one, so that rounding neither loses a touching point nor doubles a crossing. Where
// at a flow rate of a row or break point the rounding of the two heads may exceed 1e-9 of them,
// the search gives up: kHeadsNotComputable. Where the
// two curves coincide along a stretch, its ends are reported. Each point's H is the required head
// at its Q (exactly the row's head at a row).
OperatingPoints operatingPoints(const PumpCurve& pump, std::span<const FlowHead> requiredHead);

}  // namespace hydraulics

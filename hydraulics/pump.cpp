// The pump head curve, its least-squares fit, pumps in series and in parallel, and the search for
// operating points on a pipeline's required-head curve.
#include "hydraulics/pump.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace hydraulics {
namespace {

// The head of the line through points (flow rates strictly ascending, at least 2) at Q: exact at a
// point, interpolated between two from the one nearer to Q (so that a far end of the stretch does
// not drown the head in rounding), the end stretch continued outside. When error is given, it
// receives a bound of the rounding error of the result (a few units of the last place of the
// largest term).
double lineHeadAt(std::span<const FlowHead> points, double Q, double* error = nullptr) {
  const auto above = std::upper_bound(points.begin(), points.end(), Q,
                                      [](double q, const FlowHead& p) { return q < p.Q; });
  std::size_t j = static_cast<std::size_t>(above - points.begin());
  if (j > 0 && points[j - 1].Q == Q) {
    if (error != nullptr) *error = 0;
    return points[j - 1].H;
  }
  j = std::clamp<std::size_t>(j, 1, points.size() - 1);  // stretch from j - 1 to j
  const FlowHead& p0 = points[j - 1];
  const FlowHead& p1 = points[j];
  const double slope = (p1.H - p0.H) / (p1.Q - p0.Q);
  const FlowHead& near = std::abs(Q - p0.Q) <= std::abs(Q - p1.Q) ? p0 : p1;
  // The terms of the rounding: the near end's head, the step from it (Q − near.Q, rounded to the
  // larger of the two) times the slope, and the slope's own rounding over that step.
  if (error != nullptr)
    *error = 8 * DBL_EPSILON *
             (std::abs(near.H) + std::abs(slope) * (std::abs(Q) + std::abs(near.Q)) +
              std::abs(Q - near.Q) * (std::abs(p0.H) + std::abs(p1.H)) / (p1.Q - p0.Q));
  return near.H + (Q - near.Q) * slope;
}

// Whether a finite value is one the programs' reals hold: 0, or ±1.2E-38 ... ±3.4E+38.
bool withinReals(double v) {
  const double m = std::abs(v);
  return m == 0 || (m >= FLT_MIN && m <= FLT_MAX);
}

// The points sorted by flow rate, or why they cannot make a curve of a kind that needs `needed`.
std::variant<std::vector<FlowHead>, PumpCurveError> checkedPoints(std::span<const FlowHead> points,
                                                                  std::size_t needed) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!std::isfinite(points[i].Q) || !std::isfinite(points[i].H)) {
      PumpCurveError error;
      error.fault = PumpCurveFault::kNotFinite;
      error.index = i;
      return error;
    }
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!withinReals(points[i].Q) || !withinReals(points[i].H)) {
      PumpCurveError error;
      error.fault = PumpCurveFault::kOutOfRange;
      error.index = i;
      return error;
    }
  }
  if (points.size() < needed) {
    PumpCurveError error;
    error.fault = PumpCurveFault::kTooFewPoints;
    error.needed = needed;
    error.given = points.size();
    return error;
  }
  std::vector<FlowHead> sorted(points.begin(), points.end());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const FlowHead& x, const FlowHead& y) { return x.Q < y.Q; });
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    if (sorted[i].Q == sorted[i - 1].Q) {
      PumpCurveError error;
      error.fault = PumpCurveFault::kEqualFlowRates;
      error.Q = sorted[i].Q;
      return error;
    }
  }
  return sorted;
}

// The least-squares quadratic over points (at least 3 distinct flow rates) and its R².
// With u = (Q − m) / s the fit is g0·p0 + g1·p1 + g2·p2 in the polynomials p0 = 1,
// p1 = u − ū and p2 = (u − A)·p1 − B, orthogonal over the points (A = Σ u·p1² / Σ p1²,
// B = Σ p1² / n), so each gk = Σ H·pk / Σ pk² alone, with no system of equations to solve.
// False where the doubles cannot carry the fit: fewer than 3 flow rates that stay apart once
// centred and scaled (0 and 4 beside 1e30), or coefficients that, expanded back in Q, miss the
// fitted heads at the points by more than 1e-6 of the heads.
bool fitQuadratic(std::span<const FlowHead> points, Quadratic& fit, double& rSquared) {
  const double n = static_cast<double>(points.size());
  double m = 0;
  for (const FlowHead& p : points) m += p.Q;
  m /= n;
  double s = 0;
  for (const FlowHead& p : points) s = std::max(s, std::abs(p.Q - m));

  std::vector<double> u(points.size());
  double uMean = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    u[i] = (points[i].Q - m) / s;
    uMean += u[i];
  }
  uMean /= n;
  std::vector<double> distinct = u;
  std::sort(distinct.begin(), distinct.end());
  if (std::unique(distinct.begin(), distinct.end()) - distinct.begin() < 3) return false;

  double p1p1 = 0, up1p1 = 0;
  for (double ui : u) {
    const double p1 = ui - uMean;
    p1p1 += p1 * p1;
    up1p1 += ui * p1 * p1;
  }
  const double A = up1p1 / p1p1;
  const double B = p1p1 / n;

  double hSum = 0, hp1 = 0, hp2 = 0, p2p2 = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double p1 = u[i] - uMean;
    const double p2 = (u[i] - A) * p1 - B;
    hSum += points[i].H;
    hp1 += points[i].H * p1;
    hp2 += points[i].H * p2;
    p2p2 += p2 * p2;
  }
  const double g0 = hSum / n;
  const double g1 = hp1 / p1p1;
  const double g2 = hp2 / p2p2;

  double ssRes = 0, ssTot = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double p1 = u[i] - uMean;
    const double p2 = (u[i] - A) * p1 - B;
    const double r = points[i].H - (g0 + g1 * p1 + g2 * p2);
    const double t = points[i].H - g0;
    ssRes += r * r;
    ssTot += t * t;
  }
  rSquared = ssTot > 0 ? std::clamp(1 - ssRes / ssTot, 0.0, 1.0) : 1.0;

  // In u: H = alpha + beta·u + gamma·u²; then u = (Q − m) / s.
  const double gamma = g2;
  const double beta = g1 - g2 * (A + uMean);
  const double alpha = g0 - g1 * uMean + g2 * (A * uMean - B);
  fit.c = gamma / (s * s);
  fit.b = beta / s - 2 * gamma * m / (s * s);
  fit.a = alpha - beta * m / s + gamma * (m / s) * (m / s);

  double headScale = 1;
  for (const FlowHead& p : points) headScale = std::max(headScale, std::abs(p.H));
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double p1 = u[i] - uMean;
    const double p2 = (u[i] - A) * p1 - B;
    const double orthogonal = g0 + g1 * p1 + g2 * p2;
    const double Q = points[i].Q;
    const double expanded = fit.a + Q * (fit.b + Q * fit.c);
    if (!(std::abs(expanded - orthogonal) <= 1e-6 * std::max(headScale, std::abs(orthogonal))))
      return false;
  }
  return true;
}

}  // namespace

double PumpCurve::headAt(double Q) const {
  if (kind_ == PumpCurveKind::kQuadratic) {
    return quadratic_.a + Q * (quadratic_.b + Q * quadratic_.c);
  }
  return lineHeadAt(points_, Q);
}

double PumpCurve::headErrorAt(double Q) const {
  if (kind_ == PumpCurveKind::kQuadratic) {
    const Quadratic& q = quadratic_;
    return 8 * DBL_EPSILON * (std::abs(q.a) + std::abs(q.b * Q) + 2 * std::abs(q.c * Q * Q));
  }
  double error = 0;
  lineHeadAt(points_, Q, &error);
  return error;
}

PumpCurveResult lineThroughPoints(std::span<const FlowHead> points) {
  auto checked = checkedPoints(points, 2);
  if (auto* error = std::get_if<PumpCurveError>(&checked)) return *error;
  PumpCurve curve;
  curve.kind_ = PumpCurveKind::kPoints;
  curve.points_ = std::move(std::get<std::vector<FlowHead>>(checked));
  return curve;
}

PumpCurveResult fittedQuadratic(std::span<const FlowHead> points) {
  auto checked = checkedPoints(points, 3);
  if (auto* error = std::get_if<PumpCurveError>(&checked)) return *error;
  PumpCurve curve;
  curve.kind_ = PumpCurveKind::kQuadratic;
  curve.points_ = std::move(std::get<std::vector<FlowHead>>(checked));
  // Flow rates spread so far apart against their differences that the doubles cannot tell the
  // points apart leave the fit without a solution: no NaN, and no curve that misses its own points,
  // is ever handed on as a pump.
  bool computable = fitQuadratic(curve.points_, curve.quadratic_, curve.rSquared_);
  const Quadratic& q = curve.quadratic_;
  computable = computable && std::isfinite(q.a) && std::isfinite(q.b) && std::isfinite(q.c) &&
               std::isfinite(curve.rSquared_);
  for (std::size_t i = 0; computable && i <= 100; ++i) {
    const double Q = curve.domain().lo + (curve.domain().hi - curve.domain().lo) * i / 100.0;
    computable = std::isfinite(3 * curve.headAt(Q));  // three in series too
  }
  if (!computable) {
    PumpCurveError error;
    error.fault = PumpCurveFault::kFitNotComputable;
    return error;
  }
  return curve;
}

PumpCurve inSeries(const PumpCurve& pump, int n) {
  PumpCurve combined = pump;
  if (n <= 1) return combined;
  const double k = n;
  for (FlowHead& p : combined.points_) p.H *= k;
  combined.quadratic_ = {k * pump.quadratic_.a, k * pump.quadratic_.b, k * pump.quadratic_.c};
  return combined;
}

PumpCurve inParallel(const PumpCurve& pump, int n) {
  PumpCurve combined = pump;
  if (n <= 1) return combined;
  const double k = n;
  for (FlowHead& p : combined.points_) p.Q *= k;
  combined.quadratic_ = {pump.quadratic_.a, pump.quadratic_.b / k, pump.quadratic_.c / (k * k)};
  return combined;
}

namespace {

// The zeros of the head difference p(t) = d0 + beta·t + c·t² strictly inside a stretch 0 < t < h,
// given its values d0 = p(0) and d1 = p(h) (already set to 0 when within the head tolerance), in
// ascending order. `vertexDifference` evaluates the difference directly at a flow offset t (0
// within the head tolerance there), for the touching test at the vertex.
template <typename Difference>
void stretchZeros(double h, double d0, double d1, double c, Difference vertexDifference,
                  std::vector<double>& zeros) {
  const auto inside = [h](double t) { return t > 0 && t < h; };
  const auto clampInside = [h](double t) { return std::clamp(t, 0.0, h); };
  const bool opposite = (d0 < 0 && d1 > 0) || (d0 > 0 && d1 < 0);
  if (c == 0) {
    if (opposite) zeros.push_back(clampInside(h * d0 / (d0 - d1)));
    return;
  }
  const double beta = (d1 - d0) / h - c * h;
  if (d0 == 0 && d1 == 0) return;  // a quadratic has no third zero
  if (d0 == 0) {                   // zeros t = 0 and t = −beta / c
    if (inside(-beta / c)) zeros.push_back(-beta / c);
    return;
  }
  if (d1 == 0) {  // zeros t = h and t = d0 / (c·h), their product being d0 / c
    const double t = d0 / (c * h);
    if (inside(t)) zeros.push_back(t);
    return;
  }
  const double disc = beta * beta - 4 * c * d0;
  if (opposite) {  // exactly one zero in the stretch: the one nearer to it, kept inside
    const double q = -0.5 * (beta + std::copysign(std::sqrt(std::max(disc, 0.0)), beta));
    const double t1 = q / c, t2 = d0 / q;
    const auto distance = [h](double t) { return t < 0 ? -t : (t > h ? t - h : 0.0); };
    zeros.push_back(clampInside(distance(t1) <= distance(t2) ? t1 : t2));
    return;
  }
  // Both ends on one side: two zeros, a touching point or none, all around the vertex.
  const double vertex = -beta / (2 * c);
  if (!inside(vertex)) return;
  const double dv = vertexDifference(vertex);
  if (dv == 0) {
    zeros.push_back(vertex);
    return;
  }
  if ((dv < 0) == (d0 < 0) || disc <= 0) return;
  const double q = -0.5 * (beta + std::copysign(std::sqrt(disc), beta));
  double t1 = q / c, t2 = d0 / q;
  if (t1 > t2) std::swap(t1, t2);
  zeros.push_back(clampInside(t1));
  zeros.push_back(clampInside(t2));
}

// A zero found by the search: its flow rate and whether it lies exactly at a break point.
struct Zero {
  double Q;
  bool atBreakPoint;
};

}  // namespace

OperatingPoints operatingPoints(const PumpCurve& pump, std::span<const FlowHead> requiredHead) {
  NoOperatingPoint none;
  none.pump = pump.domain();
  bool good = requiredHead.size() >= 2;
  for (std::size_t i = 0; good && i < requiredHead.size(); ++i) {
    good = std::isfinite(requiredHead[i].Q) && std::isfinite(requiredHead[i].H) &&
           (i == 0 || requiredHead[i - 1].Q < requiredHead[i].Q);
  }
  if (!good) return none;  // kBadRequiredHeadCurve

  none.pipeline = {requiredHead.front().Q, requiredHead.back().Q};
  if (none.pump.hi < none.pipeline.lo) {
    none.reason = NoCrossingReason::kPumpFlowsBelowCurve;
    return none;
  }
  if (none.pump.lo > none.pipeline.hi) {
    none.reason = NoCrossingReason::kPumpFlowsAboveCurve;
    return none;
  }
  const FlowRange overlap{std::max(none.pump.lo, none.pipeline.lo),
                          std::min(none.pump.hi, none.pipeline.hi)};

  // The break points of the overlap: its ends, the rows and the pump line's points inside it.
  std::vector<double> breaks{overlap.lo, overlap.hi};
  const auto addInside = [&](std::span<const FlowHead> points) {
    for (const FlowHead& p : points) {
      if (p.Q > overlap.lo && p.Q < overlap.hi) breaks.push_back(p.Q);
    }
  };
  addInside(requiredHead);
  if (pump.kind() == PumpCurveKind::kPoints) addInside(pump.points());
  std::sort(breaks.begin(), breaks.end());
  breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());

  const double flowTolerance = 1e-9 * std::max({1.0, std::abs(overlap.lo), std::abs(overlap.hi)});

  // The heads must be known far better than the differences judged between them: a pump whose
  // points lie so far apart (a flow rate of −1.2e37 l/s beside 3) that its heads at these flow
  // rates are lost in rounding could only give crossings of rounding noise.
  for (const double x : breaks) {
    double curveError = 0;
    const double r = lineHeadAt(requiredHead, x, &curveError);
    const double p = pump.headAt(x);
    if (!(pump.headErrorAt(x) + curveError <= 1e-9 * std::max({1.0, std::abs(p), std::abs(r)}))) {
      none.reason = NoCrossingReason::kHeadsNotComputable;
      none.overlap = overlap;
      return none;
    }
  }

  // The head difference at Q, taken as 0 within 1e-12 of the heads of the two curves there (at
  // least 1 m): the tolerance follows the curves near the crossing, so that a pump reaching far
  // above the pipeline elsewhere (a shut-off head of 1e13 m) does not swallow real differences.
  const auto difference = [&](double Q) {
    const double p = pump.headAt(Q);
    const double r = lineHeadAt(requiredHead, Q);
    const double d = p - r;
    return std::abs(d) <= 1e-12 * std::max({1.0, std::abs(p), std::abs(r)}) ? 0.0 : d;
  };
  std::vector<double> d(breaks.size());
  for (std::size_t k = 0; k < breaks.size(); ++k) d[k] = difference(breaks[k]);

  const double c = pump.kind() == PumpCurveKind::kQuadratic ? pump.quadratic().c : 0.0;
  std::vector<Zero> zeros;
  std::vector<double> inside;
  for (std::size_t k = 0; k < breaks.size(); ++k) {
    if (d[k] == 0) zeros.push_back({breaks[k], true});
    if (k + 1 == breaks.size()) break;
    const double x = breaks[k];
    inside.clear();
    stretchZeros(
        breaks[k + 1] - x, d[k], d[k + 1], c, [&](double t) { return difference(x + t); }, inside);
    for (double t : inside) zeros.push_back({x + t, false});
  }

  if (zeros.empty()) {
    // No zero anywhere: every break point's difference has one sign.
    none.reason = d.front() > 0 ? NoCrossingReason::kPumpAbove : NoCrossingReason::kPumpBelow;
    none.overlap = overlap;
    return none;
  }

  // Zeros closer than the flow tolerance are one; a break point is kept over a computed zero.
  std::vector<Zero> merged;
  for (const Zero& z : zeros) {
    if (!merged.empty() && z.Q - merged.back().Q <= flowTolerance) {
      if (z.atBreakPoint && !merged.back().atBreakPoint) merged.back() = z;
      continue;
    }
    merged.push_back(z);
  }
  std::vector<FlowHead> points;
  points.reserve(merged.size());
  for (const Zero& z : merged) points.push_back({z.Q, lineHeadAt(requiredHead, z.Q)});
  return points;
}

}  // namespace hydraulics

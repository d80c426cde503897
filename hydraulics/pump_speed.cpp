// The affinity laws on the pump curves, and the speed ratio for a wanted flow rate.
#include "hydraulics/pump_speed.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "hydraulics/bracketed_root.h"

namespace hydraulics {

namespace {

// The curve of the same kind through moved points.
PumpCurveResult remade(const PumpCurve& curve, double flowFactor, double valueFactor) {
  std::vector<FlowHead> moved = curve.points();
  for (FlowHead& p : moved) {
    p.Q *= flowFactor;
    p.H *= valueFactor;
  }
  return curve.kind() == PumpCurveKind::kQuadratic ? fittedQuadratic(moved)
                                                   : lineThroughPoints(moved);
}

// A factor that cannot move the points: they come back as not finite.
PumpCurveResult refused(const PumpCurve& curve) {
  std::vector<FlowHead> bad = curve.points();
  bad.front().Q = std::numeric_limits<double>::quiet_NaN();
  return lineThroughPoints(bad);
}

bool usable(double n) { return std::isfinite(n) && n > 0; }

}  // namespace

PumpCurveResult atSpeed(const PumpCurve& pump, double n) {
  return usable(n) ? remade(pump, n, n * n) : refused(pump);
}

PumpCurveResult flowsAtSpeed(const PumpCurve& curve, double n) {
  return usable(n) ? remade(curve, n, 1) : refused(curve);
}

std::optional<double> headOnRows(std::span<const FlowHead> rows, double Q) {
  if (rows.size() < 2 || Q < rows.front().Q || Q > rows.back().Q) return std::nullopt;
  std::size_t j = 1;
  while (j + 1 < rows.size() && rows[j].Q < Q) ++j;
  const FlowHead& a = rows[j - 1];
  const FlowHead& b = rows[j];
  if (Q == b.Q) return b.H;
  return a.H + (Q - a.Q) * (b.H - a.H) / (b.Q - a.Q);
}

std::variant<double, SpeedFault> speedForFlow(const PumpCurve& pump, double Q, double H) {
  if (!(Q > 0) || !std::isfinite(Q) || !std::isfinite(H)) return SpeedFault::kBadRequest;
  const FlowRange domain = pump.domain();
  if (!(domain.hi > 0)) return SpeedFault::kHeadBeyondReach;
  // F(n) = n²·H1(Q / n) − H over the ratios that keep Q / n within the points.
  const auto F = [&](double n) { return n * n * pump.headAt(Q / n) - H; };
  const double nLow = Q / domain.hi;
  const double nHigh = domain.lo > 0 ? std::min(Q / domain.lo, kMostSpeedRatio) : kMostSpeedRatio;
  if (nLow > nHigh) return SpeedFault::kHeadBeyondReach;
  std::vector<double> ratios{nLow, nHigh};
  for (const FlowHead& p : pump.points())
    if (p.Q > 0 && Q / p.Q > nLow && Q / p.Q < nHigh) ratios.push_back(Q / p.Q);
  std::sort(ratios.begin(), ratios.end());
  std::vector<double> f;
  for (double n : ratios) f.push_back(F(n));
  for (std::size_t i = 0; i < ratios.size(); ++i) {
    if (f[i] == 0) return ratios[i];
    if (i + 1 < ratios.size() && f[i] < 0 && f[i + 1] > 0) {
      const Root r = findRoot(F, {ratios[i], f[i], ratios[i + 1], f[i + 1]}, {1e-9, 0});
      return r.x;
    }
  }
  return f.front() > 0 ? SpeedFault::kHeadBelowAll : SpeedFault::kHeadBeyondReach;
}

}  // namespace hydraulics

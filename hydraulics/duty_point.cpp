// The pump's operating point on the model: a bracketed search of the flow at which the required
// head on the model meets the pump's head, from each point of the curve or from a scan of the
// pump's points.
#include "hydraulics/duty_point.h"

#include <algorithm>
#include <cmath>

#include "hydraulics/bracketed_root.h"
#include "hydraulics/network_state.h"

namespace hydraulics {

namespace {

// The difference of the heads, required less pump's, at a flow rate; each call an evaluation.
class HeadDifference {
 public:
  HeadDifference(const Network& net, const NetworkCurves& curves, const PumpCurve& pump)
      : net_(net), curves_(curves), required_(net, curves), pump_(pump) {}

  double operator()(double Q) {
    ++evaluations;
    return std::get<double>(required_.at(Q)) - pump_.headAt(Q);
  }

  // The point found at Q: the pump's head there, and the required head as the solve of the state
  // there gives it (a solve of its own, not started from the search's).
  ModelPoint pointAt(double Q) {
    ++evaluations;
    ModelPoint p;
    p.point = {Q, pump_.headAt(Q)};
    p.requiredH = std::get<double>(pipelineRequiredHead(net_, curves_, Q));
    p.converged = std::abs(p.requiredH - p.point.H) <= headTolerance(p.point.H);
    return p;
  }

  int evaluations = 0;

 private:
  const Network& net_;
  const NetworkCurves& curves_;
  // One solver for the search: each evaluation's nested solves start from the last one's.
  RequiredHeads required_;
  const PumpCurve& pump_;
};

bool opposite(double a, double b) { return (a < 0 && b > 0) || (a > 0 && b < 0); }

// Brent's search in a bracket of the difference; the point with its heads.
ModelPoint solveIn(HeadDifference& G, const PumpCurve& pump, const Bracket& b) {
  const int before = G.evaluations;
  const double scale = std::max(std::abs(pump.headAt(b.lo)), std::abs(pump.headAt(b.hi)));
  const Root r = findRoot(G, b, {1e-9 * std::max(b.hi, 1.0), 0.1 * headTolerance(scale)}, 0);
  ModelPoint p = G.pointAt(r.x);
  p.evaluations = G.evaluations - before;
  return p;
}

// The crossing nearest the estimate: the bracket is widened about it, four times as far each
// time, until the difference changes sign or both ends of the domain are reached. After the first
// step on the side tried first, the line through its two values points to where the difference
// changes sign: one evaluation a little beyond that, before the other side is tried, brackets a
// crossing that the curve's interpolation moved by a few per cent, which widening alone takes
// several more for (each of them a solve of the whole pipeline). Only where that line points back
// is the other side's first step tried before the widening goes on.
std::optional<ModelPoint> searchNear(HeadDifference& G, const PumpCurve& pump,
                                     const FlowRange& domain, double estimate) {
  const int before = G.evaluations;
  const double x0 = std::clamp(estimate, domain.lo, domain.hi);
  const double g0 = G(x0);
  if (g0 == 0) {
    ModelPoint p = G.pointAt(x0);
    p.evaluations = G.evaluations - before;
    return p;
  }
  const auto solved = [&](double a, double ga, double b, double gb) {
    ModelPoint p = a < b ? solveIn(G, pump, {a, ga, b, gb}) : solveIn(G, pump, {b, gb, a, ga});
    p.evaluations = G.evaluations - before;
    return p;
  };
  double step = 1e-3 * std::abs(x0) + 1e-4;
  double up = x0, gUp = g0, down = x0, gDown = g0;
  // With the required head rising and the pump's falling, the crossing lies above where the
  // required head is still the lower one: that side is tried first.
  const bool upFirst = g0 < 0;
  // The secant of the side tried first, overshot by a fifth of its step: tried once, before the
  // other side, where it points on from that side (the difference moving towards zero there).
  bool secantTried = false;
  const auto secant = [&]() -> std::optional<ModelPoint> {
    secantTried = true;
    const double x1 = upFirst ? up : down, g1 = upFirst ? gUp : gDown;
    const double slope = (g1 - g0) / (x1 - x0);
    if (!(x1 != x0 && std::isfinite(slope) && slope != 0)) return std::nullopt;
    const double root = x1 - g1 / slope;
    if (!((root - x1) * (x1 - x0) > 0)) return std::nullopt;
    const double x = std::clamp(root + 0.2 * (root - x1), domain.lo, domain.hi);
    if (x == x1) return std::nullopt;
    const double g = G(x);
    if (opposite(g1, g) || g == 0) return solved(x1, g1, x, g);
    // Not yet: the widening goes on from there.
    (upFirst ? up : down) = x;
    (upFirst ? gUp : gDown) = g;
    step = std::max(step, std::abs(x - x0));
    return std::nullopt;
  };
  for (int round = 0;; ++round) {
    bool moved = false;
    for (int side = 0; side < 2; ++side) {
      const bool goUp = (side == 0) == upFirst;
      if (goUp && up < domain.hi) {
        const double x = std::min(domain.hi, x0 + step);
        const double g = G(x);
        moved = true;
        if (opposite(g0, g) || g == 0) return solved(up, gUp, x, g);
        up = x;
        gUp = g;
      } else if (!goUp && down > domain.lo) {
        const double x = std::max(domain.lo, x0 - step);
        const double g = G(x);
        moved = true;
        if (opposite(g0, g) || g == 0) return solved(x, g, down, gDown);
        down = x;
        gDown = g;
      }
      if (round == 0 && side == 0 && moved)
        if (std::optional<ModelPoint> p = secant()) return p;
    }
    if (!moved) return std::nullopt;
    if (round == 0 && !secantTried)
      if (std::optional<ModelPoint> p = secant()) return p;
    step *= 4;
  }
}

}  // namespace

std::vector<FlowHead> requiredHeadRows(const NetworkCurves& curves) {
  std::vector<FlowHead> rows;
  if (!curves.pipeline) return rows;
  for (int i = 1; i <= curves.pipelineRows; ++i)
    rows.push_back({curves.pipeline->Q(i), curves.pipeline->Hpotr(i)});
  return rows;
}

std::variant<OperatingPointsOnModel, NetworkFault> operatingPointsOnModel(
    const Network& network, const NetworkCurves& curves, const PumpCurve& pump,
    std::span<const FlowHead> pipelineRows) {
  const std::variant<double, NetworkFault> check = pipelineRequiredHead(network, curves, 0);
  if (const auto* fault = std::get_if<NetworkFault>(&check)) return *fault;

  OperatingPointsOnModel out;
  out.curves = operatingPoints(pump, pipelineRows);
  FlowRange domain = pump.domain();
  domain.lo = std::max(domain.lo, 0.0);
  if (domain.hi < domain.lo) return out;
  HeadDifference G(network, curves, pump);

  if (const auto* points = std::get_if<std::vector<FlowHead>>(&out.curves)) {
    for (const FlowHead& p : *points)
      if (auto found = searchNear(G, pump, domain, p.Q)) out.model.push_back(*found);
  } else {
    // A scan of the pump's points, their midpoints and the domain's ends.
    std::vector<double> flows{domain.lo, domain.hi};
    const std::vector<FlowHead>& pts = pump.points();
    for (std::size_t i = 0; i < pts.size(); ++i) {
      flows.push_back(pts[i].Q);
      if (i + 1 < pts.size()) flows.push_back((pts[i].Q + pts[i + 1].Q) / 2);
    }
    std::erase_if(flows, [&](double q) { return q < domain.lo || q > domain.hi; });
    std::sort(flows.begin(), flows.end());
    flows.erase(std::unique(flows.begin(), flows.end()), flows.end());
    std::vector<double> g;
    for (double q : flows) g.push_back(G(q));
    for (std::size_t i = 0; i < flows.size(); ++i) {
      if (g[i] == 0) {
        out.model.push_back(G.pointAt(flows[i]));
      } else if (i + 1 < flows.size() && opposite(g[i], g[i + 1])) {
        out.model.push_back(solveIn(G, pump, {flows[i], g[i], flows[i + 1], g[i + 1]}));
      }
    }
  }
  std::sort(out.model.begin(), out.model.end(),
            [](const ModelPoint& a, const ModelPoint& b) { return a.point.Q < b.point.Q; });
  // Two searches that found the same crossing report it once.
  out.model.erase(std::unique(out.model.begin(), out.model.end(),
                              [](const ModelPoint& a, const ModelPoint& b) {
                                return std::abs(a.point.Q - b.point.Q) <=
                                       1e-7 * std::max(1.0, b.point.Q);
                              }),
                  out.model.end());
  return out;
}

}  // namespace hydraulics

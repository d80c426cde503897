// Tests of the pump's side: the affinity laws on the line and on the fit, the speed for a wanted
// flow rate, the powers, the energy and the NPSH worked by hand, for one pump and for pumps in
// series and in parallel at a speed ratio.
#include "hydraulics/pump_duty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "hydraulics/pump_speed.h"

namespace hydraulics {
namespace {

// The sample pump of curveplot: Q (l/s), H (m).
const std::vector<FlowHead> kPumpPoints{{0, 70}, {4, 66}, {8, 56}, {10, 40}, {12, 20}};

PumpCurve line(const std::vector<FlowHead>& points) {
  return std::get<PumpCurve>(lineThroughPoints(points));
}
PumpCurve fit(const std::vector<FlowHead>& points) {
  return std::get<PumpCurve>(fittedQuadratic(points));
}

// At the speed ratio n every point moves to (n·Q, n²·H): the line is the line through the moved
// points, the fit is the moved fit (n²·a, n·b, c) with the same R², and the efficiency keeps its
// value at n·Q. Combined pumps and the speed commute.
TEST(PumpSpeed, AffinityLawsMoveEveryPoint) {
  for (const double n : {0.8, 1.0, 1.15}) {
    SCOPED_TRACE(n);
    const PumpCurve one = line(kPumpPoints);
    const PumpCurve moved = std::get<PumpCurve>(atSpeed(one, n));
    EXPECT_EQ(moved.kind(), PumpCurveKind::kPoints);
    EXPECT_DOUBLE_EQ(moved.domain().hi, 12 * n);
    for (const double Q : {0.0, 3.0, 8.0, 9.5, 12.0})
      EXPECT_NEAR(moved.headAt(n * Q), n * n * one.headAt(Q), 1e-12) << Q;

    const PumpCurve fitted = fit(kPumpPoints);
    const PumpCurve movedFit = std::get<PumpCurve>(atSpeed(fitted, n));
    EXPECT_EQ(movedFit.kind(), PumpCurveKind::kQuadratic);
    EXPECT_NEAR(movedFit.quadratic().a, n * n * fitted.quadratic().a, 1e-9);
    EXPECT_NEAR(movedFit.quadratic().b, n * fitted.quadratic().b, 1e-9);
    EXPECT_NEAR(movedFit.quadratic().c, fitted.quadratic().c, 1e-9);
    EXPECT_NEAR(movedFit.rSquared(), fitted.rSquared(), 1e-12);

    const PumpCurve eta = line({{0, 0}, {6, 60}, {12, 72}});
    const PumpCurve movedEta = std::get<PumpCurve>(flowsAtSpeed(eta, n));
    EXPECT_NEAR(movedEta.headAt(n * 9), eta.headAt(9), 1e-12);

    const PumpCurve speedThenTwo = inParallel(moved, 2);
    const PumpCurve twoThenSpeed = std::get<PumpCurve>(atSpeed(inParallel(one, 2), n));
    EXPECT_NEAR(speedThenTwo.headAt(15 * n), twoThenSpeed.headAt(15 * n), 1e-12);
  }
  for (const double bad : {0.0, -1.0, std::numeric_limits<double>::infinity()})
    EXPECT_TRUE(std::holds_alternative<PumpCurveError>(atSpeed(line(kPumpPoints), bad))) << bad;
}

// The speed ratio that delivers a wanted flow rate against the required head: n²·H1(Q / n) = H.
TEST(PumpSpeed, SpeedForAWantedFlow) {
  const PumpCurve pump = line(kPumpPoints);
  struct Case {
    double Q, H;
  };
  // The pump's own operating point on the worked chain (n = 1), a slower and a faster duty.
  for (const Case c : {Case{8.8111, pump.headAt(8.8111)}, Case{6, 35}, Case{12, 60}}) {
    SCOPED_TRACE(c.Q);
    const auto n = speedForFlow(pump, c.Q, c.H);
    ASSERT_TRUE(std::holds_alternative<double>(n));
    const double r = std::get<double>(n);
    EXPECT_NEAR(r * r * pump.headAt(c.Q / r), c.H, 1e-6);
    EXPECT_GE(c.Q / r, 0);
    EXPECT_LE(c.Q / r, 12 + 1e-9);
  }
  EXPECT_NEAR(std::get<double>(speedForFlow(pump, 8.8111, pump.headAt(8.8111))), 1, 1e-9);
  // At the slowest speed that keeps 6 l/s within the points (n = 0.5, at the last point) the head
  // is 0.25 · 20 = 5 m: a required head of 1 m lies below every speed's head.
  EXPECT_EQ(std::get<SpeedFault>(speedForFlow(pump, 6, 1)), SpeedFault::kHeadBelowAll);
  // A pump whose points start at 4 l/s reaches at most (6 / 4)² · 66 m at 6 l/s.
  const PumpCurve late = line({{4, 66}, {8, 56}, {12, 20}});
  EXPECT_EQ(std::get<SpeedFault>(speedForFlow(late, 6, 200)), SpeedFault::kHeadBeyondReach);
  EXPECT_EQ(std::get<SpeedFault>(speedForFlow(pump, 0, 10)), SpeedFault::kBadRequest);
}

// The head on a curve's rows: the straight line between the rows, nothing outside them.
TEST(PumpSpeed, HeadOnRows) {
  const std::vector<FlowHead> rows{{0, 20}, {5, 30}, {10, 60}};
  EXPECT_DOUBLE_EQ(*headOnRows(rows, 2.5), 25);
  EXPECT_DOUBLE_EQ(*headOnRows(rows, 5), 30);
  EXPECT_DOUBLE_EQ(*headOnRows(rows, 10), 60);
  EXPECT_DOUBLE_EQ(*headOnRows(rows, 7), 42);
  EXPECT_FALSE(headOnRows(rows, 10.5));
  EXPECT_FALSE(headOnRows(rows, -0.1));
}

// One pump at the worked chain's operating point, by hand (ρ = 1000 kg/m³, g = 9.81 m/s²):
// hydraulic power 1000 · 9.81 · 0.0088111 · 49.5114 = 4279.611 W; efficiency on the line through
// (8, 70 %) and (12, 60 %) at 8.8111 l/s: 70 − 10 · 0.8111 / 4 = 67.97225 %; shaft power
// 4279.611 / 0.6797225 = 6296.116 W; energy 6296.116 W / (0.0088111 m³/s) = 714567 J/m³
// = 0.198491 kWh/m³. NPSH required on the line through (0, 2 m) and (12, 5 m): 2 + 3 · 8.8111 /
// 12 = 4.202775 m; available with water at 20 °C (2.339 kPa), the level 3 m below the axis and
// 0.5 m lost in the suction line: (101.325 − 2.339) · 1000 / 9810 − 3 − 0.5 = 6.590316 m;
// margin 2.387541 m.
TEST(PumpDuty, OnePumpWorkedByHand) {
  PumpSet set{line(kPumpPoints),          line({{0, 0}, {4, 50}, {8, 70}, {12, 60}}),
              line({{0, 2}, {12, 5}}),    1,
              PumpArrangement::kParallel, 1};
  const PumpDuty d = pumpDuty(set, 1000, 9.81, 8.8111, 49.5114);
  EXPECT_TRUE(d.withinPoints);
  EXPECT_NEAR(d.hydraulicPower, 4279.611, 0.0005);
  ASSERT_TRUE(d.efficiency);
  EXPECT_NEAR(*d.efficiency, 0.6797225, 1e-12);
  ASSERT_TRUE(d.shaftPower);
  EXPECT_NEAR(*d.shaftPower, 6296.116, 0.0005);
  ASSERT_TRUE(d.energyPerCubicMetre);
  EXPECT_TRUE(d.energyFromShaft);
  EXPECT_NEAR(*d.energyPerCubicMetre, 0.198491, 0.0000005);
  ASSERT_TRUE(d.npshRequired);
  EXPECT_NEAR(*d.npshRequired, 4.202775, 1e-12);
  const NpshCheck npsh = npshCheck({-3, 0.5, 101.325, 2.339}, 1000, 9.81, d);
  EXPECT_NEAR(npsh.available, 6.590316, 0.0000005);
  ASSERT_TRUE(npsh.margin);
  EXPECT_NEAR(*npsh.margin, 2.387541, 0.0000005);
  EXPECT_NEAR(npshAvailable({}, 1000, 9.81), 101325.0 / 9810, 1e-12);  // atmosphere by default
}

// Pumps in series share the head, in parallel the flow; at a speed ratio each pump's efficiency
// is read at its flow / n and its NPSH required is n² times the rated one there. Without
// efficiency points the energy is the hydraulic power's; outside the points nothing is read off.
TEST(PumpDuty, SetsSpeedsAndWhatThePointsDoNotCover) {
  const PumpCurve eta = line({{0, 0}, {4, 50}, {8, 70}, {12, 60}});
  const PumpCurve npsh = line({{0, 2}, {12, 5}});
  const PumpSet two{line(kPumpPoints), eta, npsh, 2, PumpArrangement::kParallel, 1};
  const PumpDuty p = pumpDuty(two, 1000, 9.81, 12, 50);
  EXPECT_DOUBLE_EQ(p.pumpQ, 6);
  EXPECT_DOUBLE_EQ(p.pumpH, 50);
  EXPECT_NEAR(*p.efficiency, 0.60, 1e-12);
  EXPECT_NEAR(*p.shaftPower, 1000 * 9.81 * 0.012 * 50 / 0.60, 1e-9);
  EXPECT_NEAR(*p.npshRequired, 3.5, 1e-12);

  const PumpSet series{line(kPumpPoints), eta, npsh, 2, PumpArrangement::kSeries, 1};
  const PumpDuty s = pumpDuty(series, 1000, 9.81, 8, 100);
  EXPECT_DOUBLE_EQ(s.pumpQ, 8);
  EXPECT_DOUBLE_EQ(s.pumpH, 50);
  EXPECT_NEAR(*s.efficiency, 0.70, 1e-12);
  EXPECT_DOUBLE_EQ(std::get<PumpCurve>(setHead(series)).headAt(8), 112);

  const PumpSet slow{line(kPumpPoints), eta, npsh, 1, PumpArrangement::kParallel, 0.9};
  const PumpDuty n = pumpDuty(slow, 1000, 9.81, 7.2, 40);
  EXPECT_NEAR(*n.efficiency, 0.70, 1e-12);        // read at 7.2 / 0.9 = 8 l/s
  EXPECT_NEAR(*n.npshRequired, 0.81 * 4, 1e-12);  // 0.9² · NPSHr(8 l/s)
  EXPECT_DOUBLE_EQ(std::get<PumpCurve>(setHead(slow)).domain().hi, 12 * 0.9);

  const PumpSet bare{
      line(kPumpPoints), std::nullopt, std::nullopt, 1, PumpArrangement::kParallel, 1};
  const PumpDuty b = pumpDuty(bare, 1000, 9.81, 10, 40);
  EXPECT_FALSE(b.efficiency);
  EXPECT_FALSE(b.shaftPower);
  EXPECT_FALSE(b.energyFromShaft);
  EXPECT_NEAR(*b.energyPerCubicMetre, 1000 * 9.81 * 40 / 3.6e6, 1e-12);
  EXPECT_FALSE(pumpDuty(bare, 1000, 9.81, 0, 70).energyPerCubicMetre);

  const PumpSet narrow{line(kPumpPoints),          line({{4, 50}, {8, 70}}),
                       line({{4, 2}, {8, 3}}),     1,
                       PumpArrangement::kParallel, 1};
  const PumpDuty o = pumpDuty(narrow, 1000, 9.81, 10, 40);
  EXPECT_TRUE(o.withinPoints);
  EXPECT_FALSE(o.efficiencyWithinPoints);
  EXPECT_FALSE(o.efficiency);
  EXPECT_FALSE(o.npshWithinPoints);
  EXPECT_FALSE(o.npshRequired);
  EXPECT_FALSE(pumpDuty(narrow, 1000, 9.81, 13, 10).withinPoints);
}

}  // namespace
}  // namespace hydraulics

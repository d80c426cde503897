// Tests of the pump head curves, their combination in series and in parallel, and their operating
// points on a required-head curve, against values worked out by hand.
#include "hydraulics/pump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace hydraulics {
namespace {

using Rows = std::vector<FlowHead>;

PumpCurve line(std::vector<FlowHead> points) {
  return std::get<PumpCurve>(lineThroughPoints(points));
}

PumpCurve quadratic(std::vector<FlowHead> points) {
  return std::get<PumpCurve>(fittedQuadratic(points));
}

// The four points of the hand least-squares fit. With x = Q / 10 = 0, 1, 2, 3: Σx = 6, Σx² = 14,
// Σx³ = 36, Σx⁴ = 98, ΣH = 137, ΣxH = 179, Σx²H = 391, so the normal equations
//    4α +  6β + 14γ = 137
//    6α + 14β + 36γ = 179
//   14α + 36β + 98γ = 391
// give α = 799/20, β = 29/20, γ = −9/4: H = 39.95 + 0.145·Q − 0.0225·Q². The fitted heads are
// 39.95, 39.15, 33.85, 24.05, the residuals ±0.05, ±0.15, so SS_res = 0.05; the mean head is
// 34.25 and SS_tot = 160.75, so R² = 1 − 0.05 / 160.75 = 3214/3215.
const std::vector<FlowHead> kFourPoints{{0, 40}, {10, 39}, {20, 34}, {30, 24}};
constexpr double kFourPointsRSquared = 3214.0 / 3215.0;

// A required-head curve, Hpotr = 10 + 0.02·Q² at every 10 l/s, taken as the line through them.
const std::vector<FlowHead> kPipeline{{0, 10}, {10, 12}, {20, 18}, {30, 28}, {40, 42}};

TEST(PumpCurve, LineRunsThroughItsPointsSortedByFlowRate) {
  const PumpCurve pump = line({{40, 10}, {0, 40}, {20, 30}});
  EXPECT_EQ(pump.kind(), PumpCurveKind::kPoints);
  EXPECT_EQ(pump.points(), (std::vector<FlowHead>{{0, 40}, {20, 30}, {40, 10}}));
  EXPECT_EQ(pump.domain(), (FlowRange{0, 40}));
  EXPECT_EQ(pump.rSquared(), 1);
  const FlowHead expected[] = {{0, 40}, {10, 35}, {20, 30}, {26, 24}, {35, 15}, {40, 10}};
  for (const FlowHead& p : expected) EXPECT_EQ(pump.headAt(p.Q), p.H) << p.Q;
}

TEST(PumpCurve, PointsThatMakeNoCurveAreReported) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    bool fit;
    std::vector<FlowHead> points;
    PumpCurveError error;  // fault, index, needed, given, Q
  } cases[] = {
      {"no point", false, {}, {PumpCurveFault::kTooFewPoints, 0, 2, 0, 0}},
      {"one point", false, {{0, 40}}, {PumpCurveFault::kTooFewPoints, 0, 2, 1, 0}},
      {"two to fit", true, {{0, 40}, {10, 35}}, {PumpCurveFault::kTooFewPoints, 0, 3, 2, 0}},
      {"equal flows",
       false,
       {{10, 40}, {0, 45}, {10, 41}},
       {PumpCurveFault::kEqualFlowRates, 0, 0, 0, 10}},
      {"equal flows to fit",
       true,
       {{9, 4}, {0, 1}, {5, 2}, {5, 3}, {0, 2}},
       {PumpCurveFault::kEqualFlowRates, 0, 0, 0, 0}},
      {"nan head", false, {{0, 40}, {10, nan}}, {PumpCurveFault::kNotFinite, 1, 0, 0, 0}},
      {"infinite flow before too few", true, {{inf, 40}}, {PumpCurveFault::kNotFinite, 0, 0, 0, 0}},
      // Values that the doubles hold and the programs' reals do not: a line from 1e308 to −1e308
      // has a slope beyond the doubles; 1e-320 is a flow rate nothing can be drawn against.
      {"beyond the reals",
       false,
       {{0, 1e308}, {1, -1e308}},
       {PumpCurveFault::kOutOfRange, 0, 0, 0, 0}},
      {"nearer 0 than the reals",
       true,
       {{0, 70}, {1e-320, 60}, {10, 20}},
       {PumpCurveFault::kOutOfRange, 1, 0, 0, 0}},
      {"one head of 1e155",
       false,
       {{0, 70}, {12, 1e155}},
       {PumpCurveFault::kOutOfRange, 1, 0, 0, 0}},
      // 0 and 4 beside 1e30: centred and scaled the two are one flow rate, and the fit would miss
      // both (H = 5 at Q = 0 where 1 was given) with R² = 0; 1e54 gave NaN coefficients before it
      // was out of range.
      {"fit of flows too far apart",
       true,
       {{1e30, 5}, {0, 1}, {4, 3}},
       {PumpCurveFault::kFitNotComputable, 0, 0, 0, 0}},
      {"fit of flows too far apart, heads 0",
       true,
       {{1e30, 0}, {0, 0}, {4, 0}},
       {PumpCurveFault::kFitNotComputable, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PumpCurveResult r = c.fit ? fittedQuadratic(c.points) : lineThroughPoints(c.points);
    ASSERT_TRUE(std::holds_alternative<PumpCurveError>(r));
    const PumpCurveError& e = std::get<PumpCurveError>(r);
    EXPECT_EQ(e.fault, c.error.fault);
    EXPECT_EQ(e.index, c.error.index);
    EXPECT_EQ(e.needed, c.error.needed);
    EXPECT_EQ(e.given, c.error.given);
    EXPECT_EQ(e.Q, c.error.Q);
  }
}

TEST(PumpCurve, QuadraticIsTheLeastSquaresFitOfItsPoints) {
  const PumpCurve pump = quadratic({{20, 34}, {0, 40}, {30, 24}, {10, 39}});
  EXPECT_EQ(pump.kind(), PumpCurveKind::kQuadratic);
  EXPECT_EQ(pump.points(), kFourPoints);
  EXPECT_EQ(pump.domain(), (FlowRange{0, 30}));
  EXPECT_NEAR(pump.quadratic().a, 39.95, 1e-12);
  EXPECT_NEAR(pump.quadratic().b, 0.145, 1e-14);
  EXPECT_NEAR(pump.quadratic().c, -0.0225, 1e-15);
  EXPECT_NEAR(pump.rSquared(), kFourPointsRSquared, 1e-14);
  EXPECT_NEAR(pump.headAt(10), 39.15, 1e-12);
  EXPECT_NEAR(pump.headAt(30), 24.05, 1e-12);
}

// A quadratic through exactly three points, or any number on one parabola, fits them exactly;
// equal heads give the constant fit and R² = 1 by definition.
TEST(PumpCurve, QuadraticOnOneParabolaFitsExactly) {
  struct Case {
    const char* name;
    std::vector<FlowHead> points;
    Quadratic fit;
  } cases[] = {
      {"three points, H = 31 - Q²/64", {{0, 31}, {16, 27}, {32, 15}}, {31, 0, -0.015625}},
      {"0 ... 50 l/s, H = 95 + 0.3·Q - 0.03·Q²",
       {{0, 95}, {10, 95}, {20, 89}, {30, 77}, {40, 59}, {50, 35}},
       {95, 0.3, -0.03}},
      {"equal heads", {{0, 20}, {10, 20}, {20, 20}, {30, 20}}, {20, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PumpCurve pump = quadratic(c.points);
    EXPECT_NEAR(pump.quadratic().a, c.fit.a, 1e-11);
    EXPECT_NEAR(pump.quadratic().b, c.fit.b, 1e-12);
    EXPECT_NEAR(pump.quadratic().c, c.fit.c, 1e-14);
    EXPECT_NEAR(pump.rSquared(), 1, 1e-15);
    for (const FlowHead& p : c.points) EXPECT_NEAR(pump.headAt(p.Q), p.H, 1e-11) << p.Q;
  }
}

TEST(PumpCurve, PumpsInSeriesAddTheirHeadsAtEqualFlow) {
  const PumpCurve single = line({{0, 40}, {20, 30}, {40, 10}});
  const PumpCurve two = inSeries(single, 2);
  EXPECT_EQ(two.points(), (std::vector<FlowHead>{{0, 80}, {20, 60}, {40, 20}}));
  EXPECT_EQ(two.domain(), (FlowRange{0, 40}));
  EXPECT_EQ(two.headAt(10), 70);
  EXPECT_EQ(two.headAt(26), 48);
  EXPECT_EQ(inSeries(single, 3).headAt(30), 60);

  const PumpCurve fit = inSeries(quadratic(kFourPoints), 2);  // 79.9 + 0.29·Q − 0.045·Q²
  EXPECT_EQ(fit.domain(), (FlowRange{0, 30}));
  EXPECT_NEAR(fit.quadratic().a, 79.9, 1e-12);
  EXPECT_NEAR(fit.quadratic().b, 0.29, 1e-14);
  EXPECT_NEAR(fit.quadratic().c, -0.045, 1e-15);
  EXPECT_NEAR(fit.headAt(10), 78.3, 1e-12);
  EXPECT_NEAR(fit.rSquared(), kFourPointsRSquared, 1e-14);
  EXPECT_EQ(fit.points().back(), (FlowHead{30, 48}));
  EXPECT_NEAR(inSeries(quadratic(kFourPoints), 3).headAt(20), 101.55, 1e-12);
}

TEST(PumpCurve, PumpsInParallelAddTheirFlowsAtEqualHead) {
  const PumpCurve single = line({{0, 40}, {20, 30}, {40, 10}});
  const PumpCurve two = inParallel(single, 2);
  EXPECT_EQ(two.points(), (std::vector<FlowHead>{{0, 40}, {40, 30}, {80, 10}}));
  EXPECT_EQ(two.domain(), (FlowRange{0, 80}));
  EXPECT_EQ(two.headAt(20), 35);
  EXPECT_EQ(two.headAt(60), 20);
  const PumpCurve three = inParallel(single, 3);
  EXPECT_EQ(three.domain(), (FlowRange{0, 120}));
  EXPECT_EQ(three.headAt(30), 35);

  const PumpCurve fit = inParallel(quadratic(kFourPoints), 2);  // 39.95 + 0.0725·Q − 0.005625·Q²
  EXPECT_EQ(fit.domain(), (FlowRange{0, 60}));
  EXPECT_NEAR(fit.quadratic().a, 39.95, 1e-12);
  EXPECT_NEAR(fit.quadratic().b, 0.0725, 1e-14);
  EXPECT_NEAR(fit.quadratic().c, -0.005625, 1e-15);
  EXPECT_NEAR(fit.headAt(20), 39.15, 1e-12);
  EXPECT_NEAR(fit.headAt(60), 24.05, 1e-12);
  EXPECT_NEAR(fit.rSquared(), kFourPointsRSquared, 1e-14);
  const PumpCurve fit3 = inParallel(quadratic(kFourPoints), 3);
  EXPECT_EQ(fit3.domain(), (FlowRange{0, 90}));
  EXPECT_NEAR(fit3.headAt(60), 33.85, 1e-12);
}

TEST(PumpCurve, OnePumpOrFewerIsTheSinglePump) {
  const PumpCurve single = quadratic(kFourPoints);
  for (int n : {1, 0, -2}) {
    SCOPED_TRACE(n);
    for (const PumpCurve& p : {inSeries(single, n), inParallel(single, n)}) {
      EXPECT_EQ(p.points(), single.points());
      EXPECT_EQ(p.quadratic().a, single.quadratic().a);
      EXPECT_EQ(p.quadratic().b, single.quadratic().b);
      EXPECT_EQ(p.quadratic().c, single.quadratic().c);
    }
  }
}

// Checks that r holds exactly the expected operating points, each within tolerance.
void expectOperatingPoints(const OperatingPoints& r, const std::vector<FlowHead>& expected,
                           double tolerance = 0) {
  ASSERT_TRUE(std::holds_alternative<std::vector<FlowHead>>(r))
      << "reason " << static_cast<int>(std::get<NoOperatingPoint>(r).reason);
  const auto& points = std::get<std::vector<FlowHead>>(r);
  ASSERT_EQ(points.size(), expected.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(points[i].Q, expected[i].Q, tolerance) << i;
    EXPECT_NEAR(points[i].H, expected[i].H, tolerance) << i;
  }
}

// The pump line falls by 1 m per l/s from (20, 30); on the row stretch 20 ... 30 the required head
// rises by 1 m per l/s from 18: 30 − t = 18 + t at t = 6.
TEST(PumpOperatingPoint, OneCrossingOfTheLine) {
  expectOperatingPoints(operatingPoints(line({{0, 40}, {20, 30}, {40, 10}}), kPipeline),
                        {{26, 24}});
}

// On the stretch 20 ... 30 the required head is Q − 2, so 31 − Q²/64 = Q − 2 gives
// Q² + 64·Q − 2112 = 0 and Q = −32 + √3136 = 24.
TEST(PumpOperatingPoint, OneCrossingOfTheQuadratic) {
  expectOperatingPoints(operatingPoints(quadratic({{0, 31}, {16, 27}, {32, 15}}), kPipeline),
                        {{24, 22}}, 1e-9);
}

// The pump curve spans only part of the required-head curve, or the other way round.
TEST(PumpOperatingPoint, OnlyTheOverlapIsSearched) {
  // Overlap 15 ... 25: at 20 the pump is 7 m above, at 25 it is 3 m below (20 against 23), so
  // the crossing is at 20 + 5 · 7/10 = 23.5, where the required head is 18 + 3.5 = 21.5.
  expectOperatingPoints(operatingPoints(line({{15, 30}, {25, 20}}), kPipeline), {{23.5, 21.5}});
  // The rows cover 10 ... 30 only; the crossing at 26 lies inside them.
  expectOperatingPoints(
      operatingPoints(line({{0, 40}, {20, 30}, {40, 10}}), Rows{{10, 12}, {20, 18}, {30, 28}}),
      {{26, 24}});
  // A longer pump line 40 − Q / 2 would cross the required head Q − 2 at 28; this one ends at
  // 15, 17.5 m above the required head of 15 m there.
  const OperatingPoints r = operatingPoints(line({{0, 40}, {15, 32.5}}), kPipeline);
  ASSERT_TRUE(std::holds_alternative<NoOperatingPoint>(r));
  EXPECT_EQ(std::get<NoOperatingPoint>(r).reason, NoCrossingReason::kPumpAbove);
  EXPECT_EQ(std::get<NoOperatingPoint>(r).overlap, (FlowRange{0, 15}));
}

// A zero at a row or at a break point of the pump's line is found once, not from both stretches
// beside it.
TEST(PumpOperatingPoint, CrossingExactlyAtABreakPointIsFoundOnce) {
  struct Case {
    const char* name;
    PumpCurve pump;
    std::vector<FlowHead> rows;
    std::vector<FlowHead> expected;
  } cases[] = {
      {"at a row", line({{0, 22}, {40, 14}}), kPipeline, {{20, 18}}},
      {"at a pump point between rows", line({{0, 33}, {25, 23}, {40, 8}}), kPipeline, {{25, 23}}},
      {"at a pump point on a row", line({{0, 22}, {20, 18}, {40, 0}}), kPipeline, {{20, 18}}},
      {"at the only common flow rate", line({{40, 42}, {60, 10}}), kPipeline, {{40, 42}}},
      {"along a whole stretch: its ends",
       line({{10, 12}, {20, 18}}),
       kPipeline,
       {{10, 12}, {20, 18}}},
      // 6 + Q − Q²/64 = 13 at Q = 32 ± √(1024 − 448) = 8 and 56; 8 is a row.
      {"quadratic at a row",
       quadratic({{0, 6}, {32, 22}, {64, 6}}),
       {{0, 13}, {8, 13}, {32, 13}, {64, 13}},
       {{8, 13}, {56, 13}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectOperatingPoints(operatingPoints(c.pump, c.rows), c.expected, 1e-9);
  }
}

TEST(PumpOperatingPoint, SeveralCrossingsAreAllFoundInAscendingFlow) {
  // A pump line with a hump over a flat 31 m: the differences at 0, 10, 20, 30 are −1, 3, 1, −3,
  // so the crossings are at 0 + 10 · 1/4 and 20 + 10 · 1/4.
  expectOperatingPoints(operatingPoints(line({{0, 30}, {10, 34}, {20, 32}, {30, 28}, {40, 16}}),
                                        Rows{{0, 31}, {40, 31}}),
                        {{2.5, 31}, {22.5, 31}});
  // The same for the quadratic 6 + Q − Q²/64 over a flat 13 m: at 8 and at 56.
  expectOperatingPoints(
      operatingPoints(quadratic({{0, 6}, {32, 22}, {64, 6}}), Rows{{0, 13}, {64, 13}}),
      {{8, 13}, {56, 13}}, 1e-9);
}

// 6 + Q − Q²/64 − (10 + Q / 2) = −(Q − 16)² / 64: the pump touches the required head at 16 from
// below. Its coefficients come out of the fit with rounding, so the touching is found through the
// head tolerance.
TEST(PumpOperatingPoint, TouchingPointIsFoundOnce) {
  const PumpCurve pump = quadratic({{0, 6}, {16, 18}, {32, 22}});
  expectOperatingPoints(operatingPoints(pump, Rows{{0, 10}, {40, 30}}), {{16, 18}}, 1e-6);
  // Touching at a row, where the stretches on both sides end in a zero.
  expectOperatingPoints(operatingPoints(pump, Rows{{0, 10}, {16, 18}, {40, 30}}), {{16, 18}});
}

// The tolerance follows the curves where they cross: a shut-off head typed as 1e13 m makes the
// pump's first stretch steep, but the real crossing at 26 l/s stays, and no row of the curve
// within a few metres of the pump (30 l/s: 20 m against 28 m) is taken for an operating point.
TEST(PumpOperatingPoint, FarHeadElsewhereLeavesTheCrossingAlone) {
  expectOperatingPoints(operatingPoints(line({{0, 1e13}, {20, 30}, {40, 10}}), kPipeline),
                        {{26, 24}}, 1e-9);
  // A far head at the other end: the pump plunges from (20, 30) and meets the required head of
  // 18 m 12 / 5e11 l/s after 20, the one crossing.
  expectOperatingPoints(operatingPoints(line({{0, 40}, {20, 30}, {40, -1e13}}), kPipeline),
                        {{20, 18}}, 1e-9);
}

// A line whose stretch reaches far beyond the curve's flow rates is taken from its near end, so
// that its heads there stay exact: from (3, 87) towards (−1.2e37, −4e36), 86 m at 0 l/s, above
// the curve. Where both ends lie far off (±1e37), the heads at the curve's flow rates are lost in
// rounding, and no crossing can be told from its noise: the search says so instead of reporting
// one.
TEST(PumpOperatingPoint, HeadsLostInRoundingAreSaidSo) {
  const PumpCurve near = line({{3, 87}, {-1.2e37, -4e36}});
  EXPECT_NEAR(near.headAt(0), 86, 1e-12);
  const OperatingPoints above = operatingPoints(near, kPipeline);
  ASSERT_TRUE(std::holds_alternative<NoOperatingPoint>(above));
  EXPECT_EQ(std::get<NoOperatingPoint>(above).reason, NoCrossingReason::kPumpAbove);
  const OperatingPoints lost = operatingPoints(line({{-1e37, -1e37}, {1e37, 1e37}}), kPipeline);
  ASSERT_TRUE(std::holds_alternative<NoOperatingPoint>(lost));
  EXPECT_EQ(std::get<NoOperatingPoint>(lost).reason, NoCrossingReason::kHeadsNotComputable);
  EXPECT_EQ(std::get<NoOperatingPoint>(lost).overlap, (FlowRange{0, 40}));
}

TEST(PumpOperatingPoint, NoCrossingSaysWhy) {
  struct Case {
    const char* name;
    PumpCurve pump;
    std::vector<FlowHead> rows;
    NoOperatingPoint expected;
  } cases[] = {
      // At 40 the pump gives 51.25 m against 42.
      {"pump above",
       line({{5, 60}, {45, 50}}),
       kPipeline,
       {NoCrossingReason::kPumpAbove, {5, 45}, {0, 40}, {5, 40}}},
      // A static head of 45 m above the shut-off head of 40 m.
      {"pump below",
       line({{0, 40}, {20, 30}, {40, 10}}),
       {{0, 45}, {20, 50}, {40, 65}},
       {NoCrossingReason::kPumpBelow, {0, 40}, {0, 40}, {0, 40}}},
      {"quadratic below",
       quadratic({{0, 31}, {16, 27}, {32, 15}}),
       {{0, 45}, {20, 50}, {40, 65}},
       {NoCrossingReason::kPumpBelow, {0, 32}, {0, 40}, {0, 32}}},
      {"pump only at larger flows",
       line({{50, 20}, {60, 10}}),
       kPipeline,
       {NoCrossingReason::kPumpFlowsAboveCurve, {50, 60}, {0, 40}, {0, 0}}},
      {"pump only at smaller flows",
       line({{0, 40}, {10, 35}}),
       {{20, 18}, {30, 28}, {40, 42}},
       {NoCrossingReason::kPumpFlowsBelowCurve, {0, 10}, {20, 40}, {0, 0}}},
      {"one common flow rate, pump below",
       line({{40, 30}, {60, 10}}),
       kPipeline,
       {NoCrossingReason::kPumpBelow, {40, 60}, {0, 40}, {40, 40}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OperatingPoints r = operatingPoints(c.pump, c.rows);
    ASSERT_TRUE(std::holds_alternative<NoOperatingPoint>(r));
    const NoOperatingPoint& none = std::get<NoOperatingPoint>(r);
    EXPECT_EQ(none.reason, c.expected.reason);
    EXPECT_EQ(none.pump, c.expected.pump);
    EXPECT_EQ(none.pipeline, c.expected.pipeline);
    EXPECT_EQ(none.overlap, c.expected.overlap);
  }
}

TEST(PumpOperatingPoint, RowsThatMakeNoCurveAreRefused) {
  const PumpCurve pump = line({{0, 40}, {20, 30}, {40, 10}});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<FlowHead> rows[] = {
      {},
      {{10, 12}},
      {{0, 10}, {20, 18}, {10, 12}},
      {{0, 10}, {10, 12}, {10, 13}},
      {{0, 10}, {10, nan}},
  };
  for (const std::vector<FlowHead>& r : rows) {
    SCOPED_TRACE(r.size());
    const OperatingPoints result = operatingPoints(pump, r);
    ASSERT_TRUE(std::holds_alternative<NoOperatingPoint>(result));
    EXPECT_EQ(std::get<NoOperatingPoint>(result).reason, NoCrossingReason::kBadRequiredHeadCurve);
  }
}

}  // namespace
}  // namespace hydraulics

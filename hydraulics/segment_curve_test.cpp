// Tests of the one loop of a segment's curve: each point is told as soon as it is computed, with
// the values that the curve holds, so that a dialogue that shows the points and a caller that
// shows none get the same curve to the bit; the bundle count scales the flow rates only; a fault
// ends the curve after the points before it were told.
#include "hydraulics/segment_curve.h"

#include <gtest/gtest.h>

#include <vector>

#include "testsupport/faults.h"

namespace hydraulics {
namespace {

// The worked example's segment 4: one pipe 1000 m, 100 mm, 0.1 mm; one resistance 2 behind
// 100 mm; Z1 0 m, Z2 10 m; P1 500 kPa, P2 100 kPa.
datafiles::SegmentData workedSegment() {
  datafiles::SegmentData s;
  s.N = 4;
  s.M = 1;
  s.Ntr = 1;
  s.Nref = 1;
  s.L(1) = 1000;
  s.d(1) = 0.1f;
  s.Delta(1) = 0.0001f;
  s.zeta(1) = 2;
  s.dz(1) = 0.1f;
  s.Z2 = 10;
  s.P1 = 500000;
  s.P2 = 100000;
  return s;
}

const FluidProperties kWater{1000, static_cast<float>(0.01f * 0.0001), kGravity};

// Keeps every point it is told.
struct Recorder : SegmentPointObserver {
  void point(const SegmentPoint& p) override { points.push_back(p); }
  std::vector<SegmentPoint> points;
};

// Two curves hold the same bits in every row of every column.
void expectSameRows(const datafiles::Curve& a, const datafiles::Curve& b) {
  EXPECT_EQ(a.Nint, b.Nint);
  for (int i = 1; i <= datafiles::kLastCurveRow; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a.Q(i), b.Q(i));
    EXPECT_EQ(a.Hw(i), b.Hw(i));
    EXPECT_EQ(a.Hpotr(i), b.Hpotr(i));
    EXPECT_EQ(a.Hrasp(i), b.Hrasp(i));
  }
}

// The 21 points are told in order, each with the heads that its row holds and the flow rate of
// one chain that its Q is made from; the curve is the same with and without an observer.
TEST(SegmentCurve, EachPointToldWithTheValuesOfItsRow) {
  Recorder told;
  const datafiles::Curve shown = segmentCurve(kWater, workedSegment(), 10, 1, &told);
  const datafiles::Curve quiet = segmentCurve(kWater, workedSegment(), 10, 1);
  expectSameRows(shown, quiet);
  EXPECT_EQ(shown.Nint, kSegmentIntervals);
  ASSERT_EQ(told.points.size(), 21u);
  for (int i = 1; i <= 21; ++i) {
    SCOPED_TRACE(i);
    const SegmentPoint& p = told.points[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(p.i, i);
    EXPECT_EQ(p.heads.Hw, shown.Hw(i));
    EXPECT_EQ(p.heads.Hpotr, shown.Hpotr(i));
    EXPECT_EQ(p.heads.Hrasp, shown.Hrasp(i));
    EXPECT_EQ(numbers::toReal(static_cast<long double>(p.flow) * 1000), shown.Q(i));
  }
  // The first point at 10⁻⁹ m³/s, the last at the largest flow rate (as accumulated).
  EXPECT_EQ(told.points.front().flow, 1e-9f);
  EXPECT_NEAR(shown.Q(21), 10, 1e-4);
  EXPECT_EQ(shown.Q(22), 0.0f);
}

// Three chains side by side carry three times the flow rate at the same heads.
TEST(SegmentCurve, BundleScalesTheFlowRatesOnly) {
  const datafiles::Curve one = segmentCurve(kWater, workedSegment(), 10, 1);
  const datafiles::Curve three = segmentCurve(kWater, workedSegment(), 10, 3);
  for (int i = 1; i <= 21; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(three.Q(i), 3 * one.Q(i));
    EXPECT_EQ(three.Hw(i), one.Hw(i));
    EXPECT_EQ(three.Hpotr(i), one.Hpotr(i));
  }
}

// A largest flow rate far beyond any pipe's makes the velocity head of the second point overflow
// (code 6 at the reference pipe, 310); the first point has been told, as the dialogue has shown
// its row by then.
TEST(SegmentCurve, FaultAfterThePointsBeforeIt) {
  Recorder told;
  EXPECT_EQ(
      testsupport::faultReport([&] { segmentCurve(kWater, workedSegment(), 3e38f, 1, &told); }),
      "Error 6  at pgm-ctr: 310 ");
  ASSERT_EQ(told.points.size(), 1u);
  EXPECT_EQ(told.points[0].i, 1);
}

}  // namespace
}  // namespace hydraulics

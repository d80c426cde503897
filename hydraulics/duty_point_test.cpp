// Tests of the operating point on the model: beside the curve's point, where the pump's head
// meets the required head of the state; beyond the curve's computed range, where the curve
// has none; and none where the model's heads and the pump's do not meet over its points.
#include "hydraulics/duty_point.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "hydraulics/network_state.h"
#include "testsupport/network_models.h"

namespace hydraulics {
namespace {

using namespace networktest;

PumpCurve pump(const std::vector<FlowHead>& points) {
  return std::get<PumpCurve>(lineThroughPoints(points));
}

OperatingPointsOnModel found(const Network& net, const NetworkCurves& curves, const PumpCurve& p) {
  auto r = operatingPointsOnModel(net, curves, p, requiredHeadRows(curves));
  if (const auto* fault = std::get_if<NetworkFault>(&r)) ADD_FAILURE() << fault->why;
  return std::get<OperatingPointsOnModel>(std::move(r));
}

// Near the curve's point the model's: there the pump's head is the pipeline's required head on
// the model (the same solve as the state's), and the two points differ by what the curves'
// interpolation costs, here less than 0.05 l/s and 0.1 m.
TEST(DutyPoint, BesideTheCurvesPoint) {
  const Network net = branchesAfterAMain();
  const NetworkCurves curves = curvesOf(net);
  const PumpCurve p = pump({{0, 40}, {6, 34}, {12, 14}});
  const OperatingPointsOnModel op = found(net, curves, p);
  const auto& onCurves = std::get<std::vector<FlowHead>>(op.curves);
  ASSERT_EQ(onCurves.size(), 1u);
  ASSERT_EQ(op.model.size(), 1u);
  const ModelPoint& m = op.model[0];
  EXPECT_TRUE(m.converged);
  EXPECT_NEAR(m.point.Q, onCurves[0].Q, 0.05);
  EXPECT_NEAR(m.point.H, onCurves[0].H, 0.1);
  EXPECT_DOUBLE_EQ(m.point.H, p.headAt(m.point.Q));
  const double required = std::get<double>(pipelineRequiredHead(net, curves, m.point.Q));
  EXPECT_NEAR(required, m.point.H, headTolerance(m.point.H));
  EXPECT_DOUBLE_EQ(m.requiredH, required);
  const NetworkState st = std::get<NetworkState>(pipelineState(net, curves, m.point.Q));
  EXPECT_DOUBLE_EQ(st.heads.Hpotr, required);
  EXPECT_LE(m.evaluations, 12);
}

// A pump that meets the pipeline only beyond the curve's last row (10 l/s): the curve has no
// point, the model's scan of the pump's points finds it.
TEST(DutyPoint, BeyondTheCurvesRange) {
  const Network net = branchesAfterAMain();
  const NetworkCurves curves = curvesOf(net);
  const PumpCurve p = pump({{0, 60}, {10, 50}, {20, 20}});
  const OperatingPointsOnModel op = found(net, curves, p);
  ASSERT_TRUE(std::holds_alternative<NoOperatingPoint>(op.curves));
  EXPECT_EQ(std::get<NoOperatingPoint>(op.curves).reason, NoCrossingReason::kPumpAbove);
  ASSERT_EQ(op.model.size(), 1u);
  EXPECT_GT(op.model[0].point.Q, 10);
  EXPECT_TRUE(op.model[0].converged);
  EXPECT_NEAR(std::get<double>(pipelineRequiredHead(net, curves, op.model[0].point.Q)),
              op.model[0].point.H, headTolerance(op.model[0].point.H));
}

// A pump below the pipeline's static head meets it nowhere, on the curve or on the model; a
// network without a pipeline is refused.
TEST(DutyPoint, NoneWhereTheHeadsDoNotMeet) {
  const Network net = branchesAfterAMain();
  const NetworkCurves curves = curvesOf(net);
  const OperatingPointsOnModel op = found(net, curves, pump({{0, 12}, {10, 8}}));
  ASSERT_TRUE(std::holds_alternative<NoOperatingPoint>(op.curves));
  EXPECT_EQ(std::get<NoOperatingPoint>(op.curves).reason, NoCrossingReason::kPumpBelow);
  EXPECT_TRUE(op.model.empty());

  Network alone = net;
  alone.pipeline.reset();
  const auto r = operatingPointsOnModel(alone, curvesOf(alone), pump({{0, 40}, {12, 24}}), {});
  ASSERT_TRUE(std::holds_alternative<NetworkFault>(r));
}

}  // namespace
}  // namespace hydraulics

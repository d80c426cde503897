// Tests of the findings: each limit met in a state made for it, named by place with its value,
// and nothing found where every limit is kept; the columns that the curve algebra leaves out;
// the pump's findings.
#include "hydraulics/duty_findings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/network_models.h"

namespace hydraulics {
namespace {

using namespace networktest;

std::vector<Finding> findingsAt(const Network& net, std::size_t connection, double Q,
                                const DutyLimits& limits = {}) {
  const NetworkCurves curves = curvesOf(net);
  return stateFindings(net, std::get<NetworkState>(connectionState(net, curves, connection, Q)),
                       limits);
}

bool has(const std::vector<Finding>& found, Finding::Kind kind, const std::string& where,
         const std::string& why) {
  for (const Finding& f : found)
    if (f.kind == kind && f.where == where && f.why.find(why) != std::string::npos) return true;
  return false;
}

std::string all(const std::vector<Finding>& found) {
  std::string s;
  for (const Finding& f : found) s += f.where + ": " + f.why + "\n";
  return s;
}

// One pipe in each condition, each alone as a connection: 100 mm at 1 l/s, 0.13 m/s (slow);
// 40 mm at 1 l/s, 0.80 m/s, Re 31800 (nothing to say); 25 mm of oil (1 St) at 1 l/s, Re 509
// (laminar); 100 mm of a liquid of 0.3 St at 7 l/s, Re 2971 (transition); 50 mm at 9.8175 l/s,
// 5 m/s (fast), which a range up to 6 m/s lets pass.
TEST(DutyFindings, EachLimitOfAStateNamedByPlace) {
  Network net;
  net.segments = {
      segment("segment 1", 100, 0.1f, 0.0001f, 1), segment("segment 2", 100, 0.04f, 0.0001f, 1),
      segment("segment 3", 100, 0.025f, 0.0001f, 1), segment("segment 4", 100, 0.1f, 0.0001f, 1),
      segment("segment 5", 1, 0.05f, 0.0001f, 0)};
  net.segments[2].fluid.nu = 1e-4f;
  net.segments[3].fluid.nu = 3e-5f;
  for (NetworkSegment& s : net.segments) s.largestFlow = 12;
  for (std::size_t i = 0; i < 4; ++i)
    net.connections.push_back(
        connection("connection " + std::to_string(i + 1), ConnectionKind::kSeries, {seg(i)}));
  net.connections.push_back(connection("connection 5", ConnectionKind::kSeries, {seg(4)}));

  const std::vector<Finding> slow = findingsAt(net, 0, 1);
  EXPECT_TRUE(has(slow, Finding::Kind::kLowVelocity,
                  "segment 1, pipe 1 (pipe 1 of connection 1 (series))",
                  "velocity 0.13 m/s is below 0.50 m/s"))
      << all(slow);
  EXPECT_EQ(slow.size(), 1u) << all(slow);
  // Just below the limit, the velocity and the limit are written with the digits that tell them
  // apart.
  EXPECT_TRUE(has(findingsAt(net, 0, 3.9165), Finding::Kind::kLowVelocity,
                  "segment 1, pipe 1 (pipe 1 of connection 1 (series))",
                  "velocity 0.499 m/s is below 0.500 m/s"))
      << all(findingsAt(net, 0, 3.9165));
  EXPECT_TRUE(findingsAt(net, 1, 1).empty()) << all(findingsAt(net, 1, 1));
  const std::vector<Finding> laminar = findingsAt(net, 2, 1);
  EXPECT_TRUE(has(laminar, Finding::Kind::kLaminar,
                  "segment 3, pipe 1 (pipe 1 of connection 3 (series))",
                  "laminar flow (Re = 509, at most 2320)"))
      << all(laminar);
  const std::vector<Finding> transition = findingsAt(net, 3, 7);
  EXPECT_TRUE(has(transition, Finding::Kind::kTransition,
                  "segment 4, pipe 1 (pipe 1 of connection 4 (series))",
                  "flow in the transition zone (Re = 2971, 2320 ... 4000)"))
      << all(transition);
  const std::vector<Finding> fast = findingsAt(net, 4, 9.8175);
  EXPECT_TRUE(has(fast, Finding::Kind::kHighVelocity,
                  "segment 5, pipe 1 (pipe 1 of connection 5 (series))",
                  "velocity 5.00 m/s is above 3.00 m/s"))
      << all(fast);
  DutyLimits wide;
  wide.highestVelocity = 6;
  EXPECT_TRUE(findingsAt(net, 4, 9.8175, wide).empty());
}

// A diverging branch below its own head takes no flow; a node at a zone's edge is not
// balanced; both are named where they stand.
TEST(DutyFindings, NoFlowAndUnbalancedNodes) {
  Network net;
  net.segments = {segment("segment 1", 600, 0.1f, 0.0001f, 3, 0, 4),
                  segment("segment 2", 900, 0.1f, 0.0001f, 2, 0, 30)};
  net.connections = {connection("connection 1", ConnectionKind::kDiverging, {seg(0), seg(1)})};
  const std::vector<Finding> starved = findingsAt(net, 0, 3);
  EXPECT_TRUE(has(starved, Finding::Kind::kNoFlow, "segment 2 (pipe 2 of connection 1 (diverging))",
                  "carries no flow"))
      << all(starved);

  Network jump;
  jump.segments = {segment("segment 1", 500, 0.1f, 0.0001f, 0),
                   segment("segment 2", 300, 0.08f, 0.0001f, 0)};
  jump.connections = {connection("connection 1", ConnectionKind::kParallel, {seg(0), seg(1)})};
  const NetworkCurves curves = curvesOf(jump);
  // Just below segment 1's edge of the smooth zone (Re 20000 at 1.5708 l/s), the total flow
  // whose balance would put segment 1 inside the jump.
  for (double Q = 2.6; Q < 3.0; Q += 0.005) {
    const NetworkState st = std::get<NetworkState>(connectionState(jump, curves, 0, Q));
    if (st.balanced) continue;
    const std::vector<Finding> f = stateFindings(jump, st);
    EXPECT_TRUE(has(f, Finding::Kind::kUnbalanced, "connection 1 (parallel)",
                    "not balanced: its pipes' head losses differ"))
        << all(f);
    return;
  }
  ADD_FAILURE() << "no flow put segment 1 at its jump";
}

// A branched connection keeps no head loss: as pipe 2 of a series connection or as section 2 it
// adds none, and that is said.
TEST(DutyFindings, WhatTheCurveAlgebraLeavesOut) {
  Network net = branchesAfterAMain();
  EXPECT_TRUE(leftOutFindings(net).empty());
  net.connections.push_back(
      connection("connection 4", ConnectionKind::kDiverging, {seg(0), seg(1)}));
  net.connections.push_back(connection("connection 5", ConnectionKind::kSeries, {seg(3), con(3)}));
  net.pipeline->sections = {4, 3};
  const std::vector<Finding> f = leftOutFindings(net);
  ASSERT_EQ(f.size(), 2u) << all(f);
  EXPECT_EQ(f[0].where, "connection 5 (series)");
  EXPECT_EQ(f[0].why,
            "pipe 2 is connection 4 (diverging), whose curve keeps no head loss: the series "
            "connection adds none for it");
  EXPECT_EQ(f[1].where, "the pipeline");
  EXPECT_EQ(f[1].why,
            "section 2 is connection 4 (diverging), whose curve keeps no head loss: the pipeline "
            "adds none for it");
}

// The pump beyond its points, beyond its efficiency and NPSH points, cavitating, and short of
// the head at a wanted flow; nothing where it keeps every limit.
TEST(DutyFindings, PumpLimits) {
  const PumpCurve head = std::get<PumpCurve>(lineThroughPoints({{{0, 70}, {8, 56}, {12, 20}}}));
  const PumpCurve eta = std::get<PumpCurve>(lineThroughPoints({{{2, 40}, {10, 70}}}));
  const PumpCurve npsh = std::get<PumpCurve>(lineThroughPoints({{{2, 2}, {10, 4}}}));
  const PumpSet set{head, eta, npsh, 1, PumpArrangement::kParallel, 1};
  const PumpDuty good = pumpDuty(set, 1000, 9.81, 8, 56);
  const NpshCheck enough = npshCheck({2, 0.5, 101.325, 2.339}, 1000, 9.81, good);
  EXPECT_TRUE(pumpFindings(set, good, enough, WantedFlow{8, 50}).empty());

  const PumpDuty far = pumpDuty(set, 1000, 9.81, 11, 29);
  const NpshCheck little = npshCheck({-8, 1, 101.325, 2.339}, 1000, 9.81, good);
  const std::vector<Finding> f = pumpFindings(set, far, little, WantedFlow{9, 50});
  EXPECT_TRUE(has(f, Finding::Kind::kEfficiencyOutsidePoints, "the pump",
                  "its flow 11.0000 l/s lies outside its efficiency points"))
      << all(f);
  EXPECT_TRUE(has(f, Finding::Kind::kNpshOutsidePoints, "the pump", "outside its NPSH points"));
  EXPECT_TRUE(has(f, Finding::Kind::kNegativeNpshMargin, "the pump", "the pump cavitates"));
  EXPECT_TRUE(has(f, Finding::Kind::kNegativeHeadMargin, "the pump",
                  "at the wanted flow 9.0000 l/s the head 47.0000 m falls short of the 50.0000 m "
                  "required by 3.0000 m"))
      << all(f);
  const std::vector<Finding> beyond =
      pumpFindings(set, pumpDuty(set, 1000, 9.81, 13, 10), std::nullopt, WantedFlow{14, 5});
  EXPECT_TRUE(has(beyond, Finding::Kind::kPumpOutsidePoints, "the pump",
                  "its flow 13.0000 l/s lies outside its points 0.0000 ... 12.0000 l/s"))
      << all(beyond);
  EXPECT_TRUE(has(beyond, Finding::Kind::kPumpOutsidePoints, "the pump",
                  "the wanted flow 14.0000 l/s lies outside the points"));
}

}  // namespace
}  // namespace hydraulics

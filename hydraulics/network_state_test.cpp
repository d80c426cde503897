// Tests of the state of a network solved on the model: a case worked by hand (two branches in
// parallel after a main), the balance of every node for each connection type and for nested
// connections (checked from the segments' own heads, not from what the solve reports of itself),
// a branch that takes no flow, a branch of very small head loss, a bundle, a node that no flow can
// balance, and the columns that a solve needs but a pipe's curve does not hold.
#include "hydraulics/network_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "testsupport/network_models.h"

namespace hydraulics {
namespace {

using datafiles::SegmentData;

using namespace networktest;

NetworkState stateOf(const Network& net, std::size_t k, double Q) {
  NetworkStateOutcome outcome = connectionState(net, curvesOf(net), k, Q);
  if (const auto* fault = std::get_if<NetworkFault>(&outcome))
    ADD_FAILURE() << fault->where << ": " << fault->why;
  return std::get<NetworkState>(std::move(outcome));
}

const SegmentState& segmentNamed(const Network& net, const NetworkState& st,
                                 const std::string& name) {
  for (const SegmentState& s : st.segments)
    if (net.segments[s.segment].name == name) return s;
  ADD_FAILURE() << "no " << name;
  return st.segments.front();
}

// The segments' own heads at their own flows, as the model gives them apart from the solve.
ColumnHeads modelHeads(const Network& net, const SegmentState& s) {
  const NetworkSegment& g = net.segments[s.segment];
  const float chain = s.flowing ? static_cast<float>(s.Q / (1000.0 * g.bundle)) : 1e-9f;
  const SegmentHeads h = segmentHeads(g.fluid, g.data, chain);
  return {h.Hw, h.Hpotr, h.Hrasp};
}

// Checks every connection of the state from its pipes as they stand in the state: the pipes'
// flows add up to the connection's flow, and each pipe's head that the node compares (recomputed
// on the model for a segment) equals the node head, or for a branch that takes no flow lies
// beyond it.
void expectBalanced(const Network& net, const NetworkState& st) {
  EXPECT_TRUE(st.balanced);
  for (const ConnectionState& c : st.connections) {
    const NetworkConnection& nc = net.connections[c.connection];
    SCOPED_TRACE(nc.name);
    EXPECT_TRUE(c.balanced) << c.why;
    std::vector<Place> inside = c.path;
    inside.push_back({c.connection, 0});
    double sum = 0;
    int pipes = 0;
    const auto pipeOf = [&](const std::vector<Place>& path) {
      if (path.size() != inside.size()) return 0;
      for (std::size_t i = 0; i + 1 < path.size(); ++i)
        if (path[i].connection != inside[i].connection || path[i].pipe != inside[i].pipe) return 0;
      return path.back().connection == c.connection ? path.back().pipe : 0;
    };
    const auto check = [&](int pipe, double q, const ColumnHeads& h) {
      if (pipe == 0) return;
      ++pipes;
      sum += q;
      const double head = nc.type == ConnectionKind::kParallel    ? h.Hw
                          : nc.type == ConnectionKind::kDiverging ? h.Hpotr
                                                                  : h.Hrasp;
      if (nc.type == ConnectionKind::kSeries) {
        EXPECT_NEAR(q, c.Q, flowTolerance(c.Q));
      } else if (q > 0) {
        EXPECT_NEAR(head, c.nodeHead, headTolerance(c.nodeHead)) << "pipe " << pipe;
      } else if (nc.type == ConnectionKind::kDiverging) {
        EXPECT_GE(head, c.nodeHead) << "pipe " << pipe;
      } else {
        EXPECT_LE(head, c.nodeHead) << "pipe " << pipe;
      }
    };
    for (const SegmentState& s : st.segments) check(pipeOf(s.path), s.Q, modelHeads(net, s));
    for (const ConnectionState& k : st.connections) check(pipeOf(k.path), k.Q, k.heads);
    EXPECT_EQ(static_cast<std::size_t>(pipes), c.pipeFlows.size());
    if (nc.type != ConnectionKind::kSeries) {
      EXPECT_NEAR(sum, c.Q, flowTolerance(c.Q));
    }
  }
}

// Two branches side by side after a main: the branches 400 m and 800 m of 100 mm, roughness
// 0.01 mm (smooth-zone limit 20 · 100 / 0.01 = 200000), no local loss, delivering at 100 kPa;
// the main 500 m of 150 mm, roughness 0.1 mm, ζ = 2, rising 5 m; 10 l/s through the whole.
//
// By hand (π/4 = 0.7854, 2g = 19.62, ν = 10⁻⁶ m²/s): in the smooth zone a pipe's loss is
// λ (L/d) v²/2g with λ = 0.316 Re^-0.25, which is K·L·Q^1.75 for pipes of one diameter, so equal
// losses give Q_A / Q_B = (800 / 400)^(1/1.75) = 1.485994: Q_B = 10 / 2.485994 = 4.022535 l/s,
// Q_A = 5.977465 l/s. Branch A: v = 0.005977465 / (0.1² · 0.7854) = 0.761073 m/s, Re = 76107
// (below 200000: Blasius), λ = 0.316 / 76107^0.25 = 0.0190253, loss = 0.0190253 · 4000 ·
// 0.761073² / 19.62 = 2.246693 m, local loss 0. Branch B: Re = 51216, λ = 0.0210056, the same
// loss. The node after the main: the branches' end pressure head 100000 / (9.81 · 1000) =
// 10.193680 m plus the loss, 12.440373 m. The main: v = 0.01 / (0.15² · 0.7854) = 0.565883 m/s,
// Re = 84882 above its limit 30000 (Altshul), λ = 0.11 (0.1/150 + 68/84882)^0.25 = 0.0215307,
// friction loss 0.0215307 · (500 / 0.15) · 0.565883² / 19.62 = 1.171360 m, local loss 2 ·
// 0.565883² / 19.62 = 0.032643 m; the required head at its start 12.440373 + 1.204003 + 5 =
// 18.644376 m.
TEST(NetworkState, HandWorkedParallelAfterAMain) {
  Network net;
  net.segments = {segment("segment 1", 400, 0.1f, 0.00001f, 0, 0, 0, 0, 100000),
                  segment("segment 2", 800, 0.1f, 0.00001f, 0, 0, 0, 0, 100000),
                  segment("segment 3", 500, 0.15f, 0.0001f, 2, 0, 5)};
  net.connections = {connection("connection 1", ConnectionKind::kParallel, {seg(0), seg(1)}),
                     connection("connection 2", ConnectionKind::kSeries, {con(0), seg(2)})};
  const NetworkState st = stateOf(net, 1, 10);
  expectBalanced(net, st);

  const SegmentState& a = segmentNamed(net, st, "segment 1");
  const SegmentState& b = segmentNamed(net, st, "segment 2");
  EXPECT_NEAR(a.Q, 5.977465, 0.00005);
  EXPECT_NEAR(b.Q, 4.022535, 0.00005);
  EXPECT_NEAR(a.Q + b.Q, 10, flowTolerance(10));
  ASSERT_EQ(a.detail.pipes.size(), 1u);
  EXPECT_NEAR(a.detail.pipes[0].v, 0.761073, 0.000005);
  EXPECT_NEAR(a.detail.pipes[0].Re, 76107, 1);
  EXPECT_EQ(a.detail.pipes[0].zone, FrictionZone::kSmooth);
  EXPECT_NEAR(a.detail.pipes[0].lambda, 0.0190253, 0.0000005);
  EXPECT_NEAR(a.detail.pipes[0].loss, 2.246693, 0.00005);
  EXPECT_EQ(a.detail.localSum, 0);
  EXPECT_NEAR(b.detail.pipes[0].lambda, 0.0210056, 0.0000005);
  EXPECT_NEAR(a.detail.heads.Hw, b.detail.heads.Hw, headTolerance(2.25));

  const SegmentState& main = segmentNamed(net, st, "segment 3");
  EXPECT_EQ(main.detail.pipes[0].zone, FrictionZone::kRough);
  EXPECT_NEAR(main.detail.pipes[0].v, 0.565883, 0.000005);
  EXPECT_NEAR(main.detail.pipes[0].lambda, 0.0215307, 0.0000005);
  EXPECT_NEAR(main.detail.frictionSum, 1.171360, 0.00005);
  EXPECT_NEAR(main.detail.localSum, 0.032643, 0.000005);
  EXPECT_EQ(segmentLoss(net.segments[2], main.Q), main.detail.heads.Hw);  // a suction line's loss

  ASSERT_EQ(st.connections.size(), 2u);
  const ConnectionState& parallel = st.connections[1];
  EXPECT_EQ(parallel.connection, 0u);
  EXPECT_NEAR(parallel.nodeHead, 2.246693, 0.00005);  // the common head loss
  EXPECT_NEAR(parallel.startHead, 12.440373, 0.00005);
  EXPECT_NEAR(a.startHead, 12.440373, 0.00005);
  EXPECT_NEAR(main.startHead, 18.644376, 0.00005);
  EXPECT_NEAR(st.heads.Hpotr, 18.644376, 0.00005);
  ASSERT_EQ(st.nodes.size(), 3u);
  EXPECT_EQ(st.nodes[0].where, "connection 2 (series): start of pipe 1 (connection 1)");
  EXPECT_NEAR(st.nodes[0].head, 12.440373, 0.00005);
  EXPECT_EQ(st.nodes[1].where, "connection 2 (series): start of pipe 2 (segment 3)");
  EXPECT_NEAR(st.nodes[1].head, 18.644376, 0.00005);
  EXPECT_EQ(st.nodes[2].where, "connection 1 (parallel): start");
  EXPECT_EQ(placeText(net, a.path, a.section),
            "pipe 1 of connection 1 (parallel), in pipe 1 of connection 2 (series)");
}

// A network of every connection type, nested: branches 1 and 2 in series (connection 1, saved
// as a segment) side by side with branch 3 and with branch 4 laid as two chains (a bundle)
// (connection 2, parallel of three); three branches from one node, the third a long one that
// rises 30 m and takes no flow until the node head passes its own (connection 3, diverging);
// three sources into one node (connection 4, converging); connection 2 after a main, connection 3
// after it (connection 5, series).
Network everyKind() {
  Network net;
  net.segments = {
      segment("segment 1", 300, 0.1f, 0.0001f, 1),
      segment("segment 2", 250, 0.125f, 0.0001f, 1),
      segment("segment 3", 700, 0.1f, 0.0002f, 3),
      segment("segment 4", 400, 0.08f, 0.0001f, 2),
      segment("segment 5", 600, 0.1f, 0.0001f, 3, 0, 4, 0, 50000),
      segment("segment 6", 450, 0.08f, 0.0002f, 2, 0, 0, 0, 100000),
      segment("segment 7", 900, 0.1f, 0.0001f, 2, 0, 30, 0, 50000),
      segment("segment 8", 500, 0.08f, 0.0001f, 2, 5, 0, 300000),
      segment("segment 9", 800, 0.1f, 0.0002f, 1, 0, 0, 350000),
      segment("segment 10", 300, 0.065f, 0.0001f, 1.5f, 2, 0, 250000),
      segment("segment 11", 800, 0.2f, 0.0002f, 2, 0, 3),
  };
  net.segments[3].bundle = 2;
  net.segments[3].largestFlow = 5;
  for (std::size_t source : {7, 8, 9}) net.segments[source].largestFlow = 6;
  net.connections = {
      connection("connection 1", ConnectionKind::kSeries, {seg(0), seg(1)}),
      connection("connection 2", ConnectionKind::kParallel, {con(0), seg(2), seg(3)}),
      connection("connection 3", ConnectionKind::kDiverging, {seg(4), seg(5), seg(6)}),
      connection("connection 4", ConnectionKind::kConverging, {seg(7), seg(8), seg(9)}),
      connection("connection 5", ConnectionKind::kSeries, {seg(10), con(1)}),
  };
  return net;
}

// Every node balances, for each connection type alone and nested, over the curves' range.
TEST(NetworkState, EveryNodeBalancesForEachConnectionType) {
  const Network net = everyKind();
  struct Case {
    std::size_t connection;
    std::vector<double> flows;
  };
  const Case cases[] = {
      {1, {0.4, 3, 9.5, 17}}, {2, {0.5, 4, 12}}, {3, {0.5, 4, 9}}, {4, {1, 8, 16}}};
  for (const Case& c : cases) {
    for (const double Q : c.flows) {
      SCOPED_TRACE(net.connections[c.connection].name + " at " + std::to_string(Q) + " l/s");
      expectBalanced(net, stateOf(net, c.connection, Q));
    }
  }
}

// The diverging branch that rises 30 m takes nothing while the node head stays below its own
// required head at zero flow (30 m plus its 50 kPa), and its share once the head passes it.
TEST(NetworkState, ABranchBelowItsOwnHeadTakesNoFlow) {
  const Network net = everyKind();
  const NetworkState low = stateOf(net, 2, 4);
  const SegmentState& starved = segmentNamed(net, low, "segment 7");
  EXPECT_FALSE(starved.flowing);
  EXPECT_EQ(starved.Q, 0);
  EXPECT_LT(low.heads.Hpotr, starved.detail.heads.Hpotr);
  expectBalanced(net, low);
  const NetworkState high = stateOf(net, 2, 40);
  const SegmentState& fed = segmentNamed(net, high, "segment 7");
  EXPECT_TRUE(fed.flowing);
  EXPECT_GT(fed.Q, 0.5);
  expectBalanced(net, high);
}

// A bundle of two chains carries its flow in halves: each chain's pipe sees half the flow.
TEST(NetworkState, ABundleDividesTheFlow) {
  const Network net = everyKind();
  const NetworkState st = stateOf(net, 1, 9.5);
  const SegmentState& bundle = segmentNamed(net, st, "segment 4");
  EXPECT_NEAR(static_cast<double>(bundle.detail.Q) * 2 * 1000, bundle.Q, 1e-9);
  EXPECT_NEAR(bundle.detail.pipes[0].v, bundle.Q / 2000 / (0.08 * 0.08 * 0.7854), 1e-5);
}

// The curves and the model agree where a curve's rows are the model's own: at every row of a
// series connection of segments computed with one largest flow, and at the first row of each.
TEST(NetworkState, ModelMeetsTheCurvesAtTheirOwnRows) {
  const Network net = everyKind();
  const NetworkCurves curves = curvesOf(net);
  const datafiles::Curve& series = curves.connections[0];
  for (int i = 1; i <= series.Nint + 1; i += 5) {
    const NetworkState st = std::get<NetworkState>(connectionState(net, curves, 0, series.Q(i)));
    EXPECT_NEAR(st.heads.Hw, series.Hw(i), 2e-6 * (1 + series.Hw(i))) << i;
    EXPECT_NEAR(st.heads.Hpotr, series.Hpotr(i), 2e-6 * (1 + std::abs(series.Hpotr(i)))) << i;
  }
}

// Where the solution lies inside the jump of a pipe's head loss (the friction factor jumps up
// by 7 % where a 100 mm pipe of 0.1 mm roughness enters the rough zone, at Re = 20000), no flow
// gives equal head losses: the state says so and by how much, and is not balanced.
TEST(NetworkState, ANodeThatNoFlowBalancesIsSaidToBe) {
  Network net;
  net.segments = {segment("segment 1", 500, 0.1f, 0.0001f, 0),
                  segment("segment 2", 300, 0.08f, 0.0001f, 0)};
  net.connections = {connection("connection 1", ConnectionKind::kParallel, {seg(0), seg(1)})};
  // Segment 1 enters the rough zone at Re = 20000: Q = 20000 · 10⁻⁶ · 0.1 · 0.7854 m³/s.
  const float jump = static_cast<float>(20000 * 1e-6 * 0.1 * 0.7854);
  const auto loss = [&](std::size_t s, float q) {
    return static_cast<double>(segmentHeads(water(), net.segments[s].data, q).Hw);
  };
  const double below = loss(0, jump * (1 - 1e-6f)), above = loss(0, jump * (1 + 1e-6f));
  ASSERT_GT(above - below, 0.05 * below);
  // Segment 2's flow at the middle of the jump, by bisection on the model.
  const double middle = (below + above) / 2;
  double lo = 1e-7, hi = 0.01;
  for (int i = 0; i < 60; ++i)
    ((loss(1, static_cast<float>((lo + hi) / 2)) < middle) ? lo : hi) = (lo + hi) / 2;
  const double Q = (jump + lo) * 1000;
  const NetworkState st = stateOf(net, 0, Q);
  EXPECT_FALSE(st.balanced);
  ASSERT_EQ(st.connections.size(), 1u);
  const ConnectionState& c = st.connections[0];
  EXPECT_FALSE(c.balanced);
  EXPECT_GT(c.headSpread, 0.3 * (above - below));
  EXPECT_NE(c.why.find("differ from the node's by up to"), std::string::npos) << c.why;
  EXPECT_NE(c.why.find("pipe 1 of segment 1 stands at the edge of the smooth zone (Re = 20000)"),
            std::string::npos)
      << c.why;
}

// Over a sweep of flows from 0.01 l/s to 50 l/s through every connection (far beyond the curves'
// range, down into the laminar zone of every pipe), each state is balanced, or it names the pipe
// that stands at the edge of a friction zone, where the model's head loss jumps and no flow can
// balance the node.
TEST(NetworkState, EveryStateOfASweepBalancesOrNamesTheJump) {
  const Network net = everyKind();
  const NetworkCurves curves = curvesOf(net);
  int jumps = 0;
  for (std::size_t k = 0; k < net.connections.size(); ++k) {
    for (double Q = 0.01; Q < 50; Q *= 1.05) {
      const NetworkState st = std::get<NetworkState>(connectionState(net, curves, k, Q));
      for (const ConnectionState& c : st.connections) {
        if (c.balanced) continue;
        ++jumps;
        EXPECT_NE(c.why.find("stands at the edge of the"), std::string::npos)
            << net.connections[c.connection].name << " at " << Q << " l/s: " << c.why;
      }
    }
  }
  EXPECT_GT(jumps, 0);  // the laminar edges of the small branches are met
}

// A solve that needs a column which a pipe's curve does not hold is refused, naming the place.
// joincurve cannot combine such pipes either (their curves give it no head bound, or no grid), so
// the curves here are those of the same network with a series connection inside.
TEST(NetworkState, AColumnThatACurveDoesNotHoldIsRefused) {
  struct Case {
    ConnectionKind inner, outer;
    const char* why;
  };
  const Case cases[] = {
      {ConnectionKind::kDiverging, ConnectionKind::kParallel, "holds no head loss"},
      {ConnectionKind::kConverging, ConnectionKind::kDiverging, "holds no required head"},
      {ConnectionKind::kDiverging, ConnectionKind::kConverging, "holds no available head"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Network net = everyKind();
    net.connections = {connection("connection 1", ConnectionKind::kSeries, {seg(7), seg(8)}),
                       connection("connection 2", c.outer, {con(0), seg(8)})};
    const NetworkCurves curves = curvesOf(net);
    net.connections[0].type = c.inner;
    const NetworkStateOutcome st = connectionState(net, curves, 1, 2);
    ASSERT_TRUE(std::holds_alternative<NetworkFault>(st));
    const NetworkFault& fault = std::get<NetworkFault>(st);
    EXPECT_EQ(fault.where, "connection 2");
    EXPECT_NE(fault.why.find(c.why), std::string::npos) << fault.why;
  }
  const Network net = everyKind();
  const NetworkStateOutcome none = pipelineState(net, curvesOf(net), 5);
  ASSERT_TRUE(std::holds_alternative<NetworkFault>(none));
  EXPECT_EQ(std::get<NetworkFault>(none).why, "the network lays out no pipeline");
}

// A diverging node whose second branch is short and wide (20 m of 300 mm against 1000 m of 100 mm:
// at one flow its head loss is about 10^-4 of the first's), so that it takes nearly all the flow
// and its flow changes steeply with the node head. The branches' flows are held to a reference
// solved apart from the state on the model's own heads (each branch's flow by bisection at a node
// head, the node head by bisection on their sum), with the branches delivering at 300 Pa and at
// 1 kPa, so that the wide branch's loss of millimetres is a part of the node head that single
// precision resolves.
TEST(NetworkState, ABranchOfVerySmallHeadLossTakesItsFlow) {
  for (const float P2 : {300.0F, 1000.0F}) {
    SCOPED_TRACE("delivering at " + std::to_string(P2) + " Pa");
    Network net;
    net.segments = {segment("segment 1", 1000, 0.1f, 0.0001f, 2, 0, 0, 0, P2),
                    segment("segment 2", 20, 0.3f, 0.0001f, 0, 0, 0, 0, P2)};
    net.connections = {connection("connection 1", ConnectionKind::kDiverging, {seg(0), seg(1)})};
    const auto required = [&](std::size_t s, double q) {
      return static_cast<double>(
          segmentHeads(water(), net.segments[s].data, static_cast<float>(q / 1000)).Hpotr);
    };
    const double Q = 20;
    const auto flowAt = [&](std::size_t s, double h) {
      double lo = 1e-6, hi = Q;
      if (required(s, lo) >= h) return 0.0;
      for (int i = 0; i < 80; ++i) ((required(s, (lo + hi) / 2) < h) ? lo : hi) = (lo + hi) / 2;
      return (lo + hi) / 2;
    };
    double lo = required(1, 1e-6), hi = required(0, Q);
    ASSERT_LT(required(1, Q) - required(1, 1e-6), 1e-3 * (required(0, Q) - required(0, 1e-6)));
    for (int i = 0; i < 100; ++i) {
      const double h = (lo + hi) / 2;
      ((flowAt(0, h) + flowAt(1, h) < Q) ? lo : hi) = h;
    }
    const double h = (lo + hi) / 2;
    const NetworkState st = stateOf(net, 0, Q);
    expectBalanced(net, st);
    const SegmentState& narrow = segmentNamed(net, st, "segment 1");
    const SegmentState& wide = segmentNamed(net, st, "segment 2");
    EXPECT_GT(wide.Q, 0.9 * Q);
    EXPECT_NEAR(narrow.Q + wide.Q, Q, flowTolerance(Q));
    EXPECT_NEAR(narrow.Q, flowAt(0, h), flowTolerance(Q));
    EXPECT_NEAR(wide.Q, flowAt(1, h), flowTolerance(Q));
    EXPECT_NEAR(st.heads.Hpotr, h, headTolerance(h));
  }
}

}  // namespace
}  // namespace hydraulics

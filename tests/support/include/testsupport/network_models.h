// Small networks of the model for the tests of the state, the operating point and the
// findings: one-pipe segments of water, connections of them, and their curves.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "hydraulics/network.h"
#include "hydraulics/network_curves.h"
#include "hydraulics/network_state.h"

namespace hydraulics::networktest {

// Water at 0.01 St, as segcurve holds it.
inline FluidProperties water() { return {1000, 1e-6f, kGravity}; }

// A segment of one pipe (L m, d and Delta in m), one resistance zeta behind the same diameter,
// elevations (m) and pressures (Pa); its curve reaches 10 l/s.
inline NetworkSegment segment(const std::string& name, float L, float d, float Delta, float zeta,
                              float Z1 = 0, float Z2 = 0, float P1 = 0, float P2 = 0) {
  NetworkSegment s;
  s.name = name;
  datafiles::SegmentData& data = s.data;
  data.Ntr = 1;
  data.M = 1;
  data.Nref = 1;
  data.L(1) = L;
  data.d(1) = d;
  data.Delta(1) = Delta;
  data.zeta(1) = zeta;
  data.dz(1) = d;
  data.Z1 = Z1;
  data.Z2 = Z2;
  data.P1 = P1;
  data.P2 = P2;
  s.fluid = water();
  s.largestFlow = 10;
  return s;
}

inline NetworkPipe seg(std::size_t i) { return {NetworkPipe::Kind::kSegment, i}; }
inline NetworkPipe con(std::size_t i) { return {NetworkPipe::Kind::kConnection, i}; }

inline NetworkConnection connection(const std::string& name, ConnectionKind type,
                                    std::vector<NetworkPipe> pipes) {
  NetworkConnection c;
  c.name = name;
  c.type = type;
  c.pipes = std::move(pipes);
  return c;
}

inline NetworkCurves curvesOf(const Network& net) {
  NetworkCurvesOutcome outcome = networkCurves(net);
  if (const auto* fault = std::get_if<NetworkFault>(&outcome))
    ADD_FAILURE() << fault->where << ": " << fault->why;
  return std::get<NetworkCurves>(std::move(outcome));
}

// Two branches (400 m and 800 m of 100 mm, 0.01 mm, no local loss, delivering at 100 kPa) side
// by side after a main (500 m of 150 mm, 0.1 mm, ζ = 2, rising 5 m): connection 2, section 1; a
// feed line (300 m of 150 mm) as section 2; the end nodes at 0 and 3 m.
inline Network branchesAfterAMain() {
  Network net;
  net.segments = {segment("segment 1", 400, 0.1f, 0.00001f, 0, 0, 0, 0, 100000),
                  segment("segment 2", 800, 0.1f, 0.00001f, 0, 0, 0, 0, 100000),
                  segment("segment 3", 500, 0.15f, 0.0001f, 2, 0, 5),
                  segment("segment 4", 300, 0.15f, 0.0001f, 1)};
  net.connections = {connection("connection 1", ConnectionKind::kParallel, {seg(0), seg(1)}),
                     connection("connection 2", ConnectionKind::kSeries, {con(0), seg(2)}),
                     connection("connection 3", ConnectionKind::kSeries, {seg(3)})};
  net.pipeline = NetworkPipeline{{1, 2}, 0, 3};
  return net;
}

}  // namespace hydraulics::networktest

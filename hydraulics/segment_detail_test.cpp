// Tests of the head model with its intermediate values kept: its heads are segmentHeads's to the
// bit in every zone and shape of segment, its pipe and resistance values are the worked
// example's, its sums are the sums of its parts, and it faults where segmentHeads faults.
#include "hydraulics/segment_detail.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testsupport/faults.h"
#include "testsupport/segment_test_data.h"

namespace hydraulics {

namespace {

using datafiles::SegmentData;

using testsupport::threePipeSegment;
using testsupport::water;
using testsupport::workedSegment;

// Every head equals segmentHeads's to the bit, and the sums are the parts added in order, over
// segments of one and of three pipes, without resistances, and flows from the first point of a
// curve through all three zones.
TEST(SegmentDetail, HeadsAreSegmentHeadsToTheBit) {
  SegmentData bare = threePipeSegment();
  bare.M = 0;
  const SegmentData segments[] = {workedSegment(), threePipeSegment(), bare};
  const float flows[] = {1e-9f, 0.0001f, 0.0002f, 0.0004f, 0.001f, 0.006f, 0.01f, 0.02f, 0.3f};
  for (const SegmentData& s : segments) {
    for (const float Q : flows) {
      SCOPED_TRACE(std::to_string(s.Ntr) + " pipes, Q " + std::to_string(Q));
      const SegmentHeads h = segmentHeads(water(), s, Q);
      const SegmentDetail d = segmentDetail(water(), s, Q);
      EXPECT_EQ(d.heads.Hw, h.Hw);
      EXPECT_EQ(d.heads.Hpotr, h.Hpotr);
      EXPECT_EQ(d.heads.Hrasp, h.Hrasp);
      ASSERT_EQ(d.pipes.size(), static_cast<std::size_t>(s.Ntr));
      ASSERT_EQ(d.resistances.size(), static_cast<std::size_t>(s.M));
      double friction = 0, local = 0;
      for (const PipeDetail& p : d.pipes) friction += p.loss;
      for (const ResistanceDetail& r : d.resistances) local += r.loss;
      EXPECT_NEAR(d.frictionSum, friction, 1e-6 * (1 + friction));
      EXPECT_NEAR(d.localSum, local, 1e-6 * (1 + local));
    }
  }
}

// The worked example, pipe by pipe: Reynolds number, zone and λ as published, and by hand at
// 10 l/s: v = 0.01 / (0.1² · 0.7854) = 1.273237 m/s, h_ref = v² / 19.62 = 0.0826265 m,
// Re = 0.1 · v / 10⁻⁶ = 127324, λ = 0.11 · (0.001 + 68 / Re)^0.25 = 0.0217698, friction loss
// = λ · (1000 / 0.1) · h_ref = 17.9876 m, local loss = 2 · h_ref = 0.16525 m, Hw = 18.1529 m.
TEST(SegmentDetail, WorkedExampleInTheThreeZones) {
  struct Case {
    float Q;
    double Re;
    FrictionZone zone;
    const char* name;
    double lambda;
  };
  const Case cases[] = {
      {0.0001f, 1273.2, FrictionZone::kLaminar, "laminar", 0.05027},
      {0.001f, 12732.4, FrictionZone::kSmooth, "smooth (Blasius)", 0.02975},
      {0.01f, 127323.7, FrictionZone::kRough, "rough (Altshul)", 0.02177},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Q);
    const SegmentDetail d = segmentDetail(water(), workedSegment(), c.Q);
    ASSERT_EQ(d.pipes.size(), 1u);
    EXPECT_NEAR(d.pipes[0].Re, c.Re, 0.05 + c.Re * 1e-5);
    EXPECT_EQ(d.pipes[0].zone, c.zone);
    EXPECT_STREQ(frictionZoneName(d.pipes[0].zone), c.name);
    EXPECT_NEAR(d.pipes[0].lambda, c.lambda, 0.000005);
  }
  const SegmentDetail d = segmentDetail(water(), workedSegment(), 0.01f);
  EXPECT_NEAR(d.pipes[0].v, 1.273237, 0.000001);
  EXPECT_NEAR(d.vRef, 1.273237, 0.000001);
  EXPECT_NEAR(d.hRef, 0.0826265, 0.0000005);
  EXPECT_NEAR(d.pipes[0].loss, 17.9876, 0.00005);
  EXPECT_NEAR(d.resistances[0].loss, 0.16525, 0.000005);
  EXPECT_NEAR(d.heads.Hw, 18.1529, 0.00005);
  EXPECT_EQ(d.hFirst, d.hLast);  // one pipe: the end velocity heads cancel
}

// A fault comes where segmentHeads's comes, with the same code and site.
TEST(SegmentDetail, FaultsAsSegmentHeads) {
  const std::vector<std::function<void(FluidProperties&, SegmentData&)>> changes = {
      [](auto&, auto& s) { s.Delta(1) = 0; }, [](auto&, auto& s) { s.d(1) = 0; },
      [](auto& f, auto&) { f.nu = 0; },       [](auto& f, auto&) { f.rho = 0; },
      [](auto&, auto& s) { s.dz(1) = 0; },    [](auto&, auto& s) { s.Nref = 11; },
      [](auto&, auto& s) { s.Ntr = 0; },      [](auto&, auto& s) { s.Delta(1) = -0.01f; },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(i);
    FluidProperties fluid = water();
    SegmentData segment = workedSegment();
    changes[i](fluid, segment);
    const std::string expected =
        testsupport::faultReport([&] { segmentHeads(fluid, segment, 0.01f); });
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(testsupport::faultReport([&] { segmentDetail(fluid, segment, 0.01f); }), expected);
  }
}

}  // namespace
}  // namespace hydraulics

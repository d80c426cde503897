// Tests of the friction and head-loss model: the worked example in its three friction zones, the
// zone boundaries, the energy balance and the scaling of the losses, and the faults; and of the
// one loop of a segment's curve made from it: each point told as soon as it is computed, with the
// values that the curve holds, so that a dialogue that shows the points and a caller that shows
// none get the same curve to the bit.
#include "hydraulics/segment_model.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hydraulics/segment_curve.h"
#include "testsupport/faults.h"
#include "testsupport/segment_test_data.h"

namespace hydraulics {

namespace {

using datafiles::SegmentData;

using testsupport::threePipeSegment;
using testsupport::water;
using testsupport::workedSegment;

// The worked example reproduces the published heads, to four decimals, in each friction zone.
TEST(SegmentHeads, WorkedExampleInTheThreeZones) {
  struct Case {
    float Q, Re;
    FrictionZone zone;
    double lambda, Hw, Hpotr, Hrasp;
  };
  const Case cases[] = {
      {0.0001f, 1273.2f, FrictionZone::kLaminar, 0.05027, 0.0042, 20.1978, 40.9642},
      {0.001f, 12732, FrictionZone::kSmooth, 0.02975, 0.2475, 20.4411, 40.7209},
      {0.01f, 127324, FrictionZone::kRough, 0.02177, 18.1529, 38.3465, 22.8155},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Q);
    EXPECT_EQ(frictionZone(c.Re, 20000), c.zone);
    EXPECT_NEAR(frictionFactor(c.Re, 0.1f, 0.0001f), c.lambda, 0.000005);
    const SegmentHeads h = segmentHeads(water(), workedSegment(), c.Q);
    EXPECT_NEAR(h.Hw, c.Hw, 0.00005);
    EXPECT_NEAR(h.Hpotr, c.Hpotr, 0.00005);
    EXPECT_NEAR(h.Hrasp, c.Hrasp, 0.00005);
  }
}

// The zone tests are made laminar first, then smooth, each limit included; the factor follows the
// zone's formula. Diameters and roughnesses are powers of two, so the limits are exact.
TEST(FrictionFactor, ZoneBoundariesAreInclusive) {
  const float above2320 = std::nextafter(2320.0f, 1e9f);
  const float d = 0.125f, smooth = 0.0001220703125f;         // d / Δ = 1024: limit 20480
  const float d116 = 0.11328125f, rough116 = 0.0009765625f;  // Δ / d = 1/116: limit 2320
  const float rough64 = 0.125f / 64;                         // Δ / d = 1/64: limit 1280
  struct Case {
    const char* name;
    float Re, d, Delta, smoothLimit;
    FrictionZone zone;
  };
  const Case cases[] = {
      {"laminar limit itself", 2320, d, smooth, 20480, FrictionZone::kLaminar},
      {"just above the laminar limit", above2320, d, smooth, 20480, FrictionZone::kSmooth},
      {"smooth-zone limit itself", 20480, d, smooth, 20480, FrictionZone::kSmooth},
      {"just above the smooth-zone limit", std::nextafter(20480.0f, 1e9f), d, smooth, 20480,
       FrictionZone::kRough},
      {"relative roughness 1/116", above2320, d116, rough116, 2320, FrictionZone::kRough},
      {"relative roughness 1/64", above2320, d, rough64, 1280, FrictionZone::kRough},
      {"relative roughness 1/64, laminar still", 2000, d, rough64, 1280, FrictionZone::kLaminar},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(frictionZone(c.Re, c.smoothLimit), c.zone);
    const double Re = c.Re, r = static_cast<double>(c.Delta) / c.d;
    const double expected = c.zone == FrictionZone::kLaminar  ? 64 / Re
                            : c.zone == FrictionZone::kSmooth ? 0.316 / std::pow(Re, 0.25)
                                                              : 0.11 * std::pow(r + 68 / Re, 0.25);
    EXPECT_NEAR(frictionFactor(c.Re, c.d, c.Delta), expected, expected * 1e-6);
  }
}

// The friction factor of the smooth and the rough zone is the single of the formula with the
// power taken in extended precision, to the bit, over Reynolds numbers from the laminar limit to
// 10^8 (a hundred thousand of them, each 10^-4 above the last, with a spread of roughnesses: the
// smooth and the rough zone): the fourth root that the model takes more cheaply must never round
// otherwise.
TEST(FrictionFactor, EqualsTheExtendedPowerToTheBit) {
  const float d = 0.1f;
  const float roughnesses[] = {1e-8f, 1e-7f, 1e-6f, 1e-5f, 0.0001f, 0.001f, 0.003f};
  int mismatches = 0;
  for (float Re = std::nextafter(2320.0f, 1e9f); Re < 1e8f;
       Re = std::nextafter(Re + Re * 1e-4f, 1e9f)) {
    for (const float Delta : roughnesses) {
      const PipeRoughness rough = roughnessOf(d, Delta);
      long double value;
      if (frictionZone(Re, rough.smoothLimit) == FrictionZone::kSmooth)
        value = 0.316 / std::pow(static_cast<long double>(Re), 0.25L);
      else
        value = 0.11 * std::pow(rough.r + 68 / static_cast<long double>(Re), 0.25L);
      if (frictionFactor(Re, rough) != static_cast<float>(value) && ++mismatches <= 5)
        ADD_FAILURE() << "Re " << Re << ", roughness " << Delta << ": " << frictionFactor(Re, rough)
                      << " against " << static_cast<float>(value);
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// The heads of a three-pipe chain are exactly the single-precision values of the formulas with
// every named intermediate rounded where it is formed; the expected bits were derived apart from
// this code, in exact rational arithmetic rounded to a 64-bit significand per operation.
TEST(SegmentHeads, RoundingPointsGiveTheExactSingles) {
  struct Case {
    float Q, Hw, Hpotr, Hrasp;
  };
  // Friction zones of pipes 1, 2, 3 in the comments: laminar, smooth (Blasius), rough (Altshul).
  const Case cases[] = {
      {1e-9f, 0x1.978c94p-25f, -0x1.174d82p+5f, 0x1.207aa6p+6f},   // L L L
      {0.0002f, 0x1.348bfep-6f, -0x1.1726c8p+5f, 0x1.20674ap+6f},  // L S R
      {0.0004f, 0x1.0e1674p-4f, -0x1.16c5dap+5f, 0x1.2036d2p+6f},  // S S R
      {0.006f, 0x1.46e758p+3f, -0x1.8a15f4p+4f, 0x1.eeb2c4p+5f},   // R R R
      {0.02f, 0x1.a429e4p+6f, 0x1.1b7a8ep+6f, -0x1.0d4d5p+5f},     // R R R
  };
  const SegmentData s = threePipeSegment();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Q);
    const SegmentHeads h = segmentHeads(water(), s, c.Q);
    EXPECT_EQ(h.Hw, c.Hw);
    EXPECT_EQ(h.Hpotr, c.Hpotr);
    EXPECT_EQ(h.Hrasp, c.Hrasp);
  }
}

// Hpotr + Hrasp = (P1 + P2) / (g·ρ) at any flow rate: the losses, the elevations and the end
// velocity heads cancel; with one pipe the end velocity heads vanish from each head alone.
TEST(SegmentHeads, EnergyBalanceHolds) {
  struct Case {
    const char* name;
    SegmentData segment;
    float Q;
  };
  SegmentData noPressures = threePipeSegment();
  noPressures.P1 = noPressures.P2 = 0;
  SegmentData noResistance = workedSegment();
  noResistance.M = 0;
  const Case cases[] = {
      {"worked, laminar", workedSegment(), 0.0001f},
      {"worked, rough", workedSegment(), 0.01f},
      {"worked, first point", workedSegment(), 1e-9f},
      {"three pipes, low flow", threePipeSegment(), 0.0004f},
      {"three pipes, high flow", threePipeSegment(), 0.02f},
      {"no pressures given", noPressures, 0.006f},
      {"no local resistance", noResistance, 0.004f},
  };
  const FluidProperties fluid = water();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SegmentHeads h = segmentHeads(fluid, c.segment, c.Q);
    const double gRho = static_cast<double>(fluid.g) * fluid.rho;
    const double sum = (static_cast<double>(c.segment.P1) + c.segment.P2) / gRho;
    const double scale = std::fabs(h.Hpotr) + std::fabs(h.Hrasp) + std::fabs(h.Hw);
    EXPECT_NEAR(static_cast<double>(h.Hpotr) + h.Hrasp, sum, scale * 1e-6);
    if (c.segment.Ntr == 1) {
      const double rise = static_cast<double>(c.segment.Z2) - c.segment.Z1;
      EXPECT_NEAR(h.Hpotr, h.Hw + rise + c.segment.P2 / gRho, scale * 1e-6);
    }
  }
}

// The local loss of a resistance is zeta times the reference velocity head when its dz is the
// reference diameter, and grows with the fourth power of d_ref / dz: halving dz gives 16 times.
TEST(SegmentHeads, LocalLossScalesWithTheFourthPowerOfTheDiameterRatio) {
  const float Q = 0.006f;
  SegmentData bare = workedSegment();
  bare.M = 0;
  const float friction = segmentHeads(water(), bare, Q).Hw;
  const auto localLoss = [&](float dz) {
    SegmentData s = workedSegment();
    s.dz(1) = dz;
    return static_cast<double>(segmentHeads(water(), s, Q).Hw) - friction;
  };
  const double vRef = Q / (0.1 * 0.1 * 0.7854);
  EXPECT_NEAR(localLoss(0.1f), 2 * vRef * vRef / 19.62, 1e-5);
  EXPECT_NEAR(localLoss(0.05f) / localLoss(0.1f), 16, 16e-5);
}

// Doubling the length of one pipe doubles its friction loss and leaves the local losses alone.
TEST(SegmentHeads, FrictionLossIsProportionalToLength) {
  const float Q = 0.008f;
  SegmentData s = threePipeSegment();
  const double base = segmentHeads(water(), s, Q).Hw;
  s.L(3) = 0;
  const double withoutPipe3 = segmentHeads(water(), s, Q).Hw;
  s.L(3) = 240;
  const double doubled = segmentHeads(water(), s, Q).Hw;
  EXPECT_NEAR(doubled - withoutPipe3, 2 * (base - withoutPipe3), 1e-4);
}

// Zero divisors, values below 0 that no formula can take and a pipe number beyond the table end
// the program with the fatal error report: its code and the site of the statement of the model
// that met the fault (the reference pipe, the end velocities, a pipe's friction, its roughness, a
// local resistance, the heads of the segment). A value below 0 is refused wherever it stands and
// whatever the flow: a negative roughness in the laminar zone, which the friction factor never
// sees, and a negative diameter of a pipe that is neither the first nor the last.
TEST(SegmentHeads, FaultsReportTheirCodeAndSite) {
  struct Case {
    const char* name;
    std::function<void(FluidProperties&, SegmentData&)> change;
    const char* report;
  };
  const std::vector<Case> cases = {
      {"zero roughness (smooth-zone limit)", [](auto&, auto& s) { s.Delta(1) = 0; },
       "Error 11  at pgm-ctr: 313 "},
      {"zero diameter", [](auto&, auto& s) { s.d(1) = 0; }, "Error 11  at pgm-ctr: 310 "},
      {"zero viscosity", [](auto& f, auto&) { f.nu = 0; }, "Error 11  at pgm-ctr: 312 "},
      {"zero density", [](auto& f, auto&) { f.rho = 0; }, "Error 11  at pgm-ctr: 316 "},
      {"zero density, zero pressures (0/0)",
       [](auto& f, auto& s) { f.rho = 0, s.P1 = 0, s.P2 = 0; }, "Error 11  at pgm-ctr: 316 "},
      {"zero dz", [](auto&, auto& s) { s.dz(1) = 0; }, "Error 11  at pgm-ctr: 315 "},
      {"reference pipe without data", [](auto&, auto& s) { s.Nref = 2; },
       "Error 11  at pgm-ctr: 310 "},
      {"reference pipe 0", [](auto&, auto& s) { s.Nref = 0; }, "Error 11  at pgm-ctr: 310 "},
      {"reference pipe beyond the table", [](auto&, auto& s) { s.Nref = 11; },
       "Error 9  at pgm-ctr: 310 "},
      {"no pipe", [](auto&, auto& s) { s.Ntr = 0; }, "Error 11  at pgm-ctr: 311 "},
      {"negative roughness in the rough zone", [](auto&, auto& s) { s.Delta(1) = -0.01f; },
       "Error 5  at pgm-ctr: 313 "},
      {"negative roughness, small", [](auto&, auto& s) { s.Delta(1) = -1e-6f; },
       "Error 5  at pgm-ctr: 313 "},
      {"negative diameter", [](auto&, auto& s) { s.d(1) = -0.2f; }, "Error 5  at pgm-ctr: 312 "},
      {"negative diameter of a middle pipe",
       [](auto&, auto& s) {
         s.Ntr = 3;
         for (int j = 2; j <= 3; ++j) s.L(j) = 100, s.d(j) = 0.1f, s.Delta(j) = 0.0001f;
         s.d(2) = -0.1f;
       },
       "Error 5  at pgm-ctr: 312 "},
      {"negative length", [](auto&, auto& s) { s.L(1) = -1500; }, "Error 5  at pgm-ctr: 312 "},
      {"negative dz", [](auto&, auto& s) { s.dz(1) = -0.1f; }, "Error 5  at pgm-ctr: 315 "},
      {"negative viscosity", [](auto& f, auto&) { f.nu = -1e-6f; }, "Error 5  at pgm-ctr: 312 "},
      {"negative density", [](auto& f, auto&) { f.rho = -1000; }, "Error 5  at pgm-ctr: 316 "},
      {"negative density, zero pressures",
       [](auto& f, auto& s) { f.rho = -1000, s.P1 = 0, s.P2 = 0; }, "Error 5  at pgm-ctr: 316 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FluidProperties fluid = water();
    SegmentData segment = workedSegment();
    c.change(fluid, segment);
    EXPECT_EQ(testsupport::faultReport([&] { segmentHeads(fluid, segment, 0.01f); }), c.report);
    // The prepared model holds no constants for such data and raises the same fault.
    EXPECT_EQ(testsupport::faultReport([&] { PreparedSegment(fluid, segment).heads(0.01f); }),
              c.report);
  }
}

// The prepared model gives segmentHeads' three heads to the bit, in every zone, for one pipe and
// for a chain of three with four resistances, over flows from 10⁻⁹ to 1 m³/s.
TEST(PreparedSegment, GivesTheHeadsOfTheModelToTheBit) {
  const FluidProperties fluid = water();
  for (const SegmentData& segment : {workedSegment(), threePipeSegment()}) {
    const PreparedSegment prepared(fluid, segment);
    ASSERT_TRUE(prepared.prepared());
    for (float Q = 1e-9f; Q < 1; Q *= 1.0137f) {
      const SegmentHeads a = segmentHeads(fluid, segment, Q), b = prepared.heads(Q);
      ASSERT_EQ(std::bit_cast<std::uint32_t>(a.Hw), std::bit_cast<std::uint32_t>(b.Hw)) << Q;
      ASSERT_EQ(std::bit_cast<std::uint32_t>(a.Hpotr), std::bit_cast<std::uint32_t>(b.Hpotr)) << Q;
      ASSERT_EQ(std::bit_cast<std::uint32_t>(a.Hrasp), std::bit_cast<std::uint32_t>(b.Hrasp)) << Q;
    }
  }
}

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
  const datafiles::Curve shown = segmentCurve(water(), workedSegment(), 10, 1, &told);
  const datafiles::Curve quiet = segmentCurve(water(), workedSegment(), 10, 1);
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
  const datafiles::Curve one = segmentCurve(water(), workedSegment(), 10, 1);
  const datafiles::Curve three = segmentCurve(water(), workedSegment(), 10, 3);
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
      testsupport::faultReport([&] { segmentCurve(water(), workedSegment(), 3e38f, 1, &told); }),
      "Error 6  at pgm-ctr: 310 ");
  ASSERT_EQ(told.points.size(), 1u);
  EXPECT_EQ(told.points[0].i, 1);
}

// A largest flow rate below 0 would step the flows the other way (code 5 before any point); a
// bundle of no chain, or fewer, would give Q of 0 or below beside the heads of a flow (code 5 when
// the first point's Q is stored, after it was told). 0 l/s and one chain are curves.
TEST(SegmentCurve, LargestFlowBelowZeroAndBundleBelowOneAreRefused) {
  struct Case {
    float largest;
    std::int16_t bundle;
    const char* report;
    std::size_t told;
  };
  const Case cases[] = {
      {-10, 1, "Error 5  at pgm-ctr: 320 ", 0},
      {-1e-9f, 1, "Error 5  at pgm-ctr: 320 ", 0},
      {10, 0, "Error 5  at pgm-ctr: 321 ", 1},
      {10, -2, "Error 5  at pgm-ctr: 321 ", 1},
      {0, 1, "", 21},
      {10, 1, "", 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.largest << " l/s, bundle " << c.bundle);
    Recorder told;
    EXPECT_EQ(testsupport::faultReport(
                  [&] { segmentCurve(water(), workedSegment(), c.largest, c.bundle, &told); }),
              c.report);
    EXPECT_EQ(told.points.size(), c.told);
  }
}

}  // namespace
}  // namespace hydraulics

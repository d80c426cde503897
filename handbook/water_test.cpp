// Water: each formulation against the check values that its publication gives, and the answers
// a description gets for a temperature.
#include "handbook/water.h"

#include <gtest/gtest.h>

#include <cmath>

#include "handbook/lookup_error.h"

namespace {

// Relative deviation of `value` from `expected`.
long double deviation(long double value, long double expected) {
  return std::fabs(value / expected - 1);
}

// The published check values are given to nine significant digits.
constexpr long double kNineDigits = 1e-9L;

TEST(WaterTest, Region1SpecificVolumeMatchesTheCheckValues) {
  struct Case {
    long double kelvin, megapascals, volume;  // m³/kg
  };
  for (const Case& c : {Case{300, 3, 0.100215168e-2L}, Case{300, 80, 0.971180894e-3L},
                        Case{500, 3, 0.120241800e-2L}}) {
    SCOPED_TRACE(c.kelvin);
    EXPECT_LT(deviation(1 / handbook::if97Density(c.kelvin, c.megapascals), c.volume),
              kNineDigits * 5);
  }
}

TEST(WaterTest, SaturationPressureMatchesTheCheckValues) {
  struct Case {
    long double kelvin, megapascals;
  };
  for (const Case& c :
       {Case{300, 0.353658941e-2L}, Case{500, 0.263889776e1L}, Case{600, 0.123443146e2L}}) {
    SCOPED_TRACE(c.kelvin);
    EXPECT_LT(deviation(handbook::if97SaturationPressure(c.kelvin), c.megapascals),
              kNineDigits * 5);
  }
}

TEST(WaterTest, ViscosityMatchesTheCheckValuesWithoutTheCriticalEnhancement) {
  struct Case {
    long double kelvin, density, micropascalSeconds;
  };
  for (const Case& c : {Case{298.15L, 998, 889.735100L}, Case{298.15L, 1200, 1437.649467L},
                        Case{373.15L, 1000, 307.883622L}, Case{433.15L, 1, 14.538324L},
                        Case{873.15L, 1, 32.619287L}, Case{873.15L, 100, 35.802262L},
                        Case{873.15L, 600, 77.430195L}, Case{1173.15L, 1, 44.217245L},
                        Case{1173.15L, 100, 47.640433L}, Case{1173.15L, 400, 64.154608L}}) {
    SCOPED_TRACE(c.kelvin);
    SCOPED_TRACE(c.density);
    // Given to six decimals: within half of the last.
    EXPECT_NEAR(static_cast<double>(handbook::viscosity2008(c.kelvin, c.density) * 1e6L),
                static_cast<double>(c.micropascalSeconds), 0.5e-6);
  }
}

// The example of an engineer's handbook: water at 10 °C is 999.70 kg/m³ and 1.3063 mm²/s.
TEST(WaterTest, AnswersForATemperature) {
  const handbook::WaterAnswers a = handbook::waterAnswers(10, "10");
  EXPECT_EQ(a.density.text, "999.70154");
  EXPECT_EQ(a.viscosity.text, "0.013062913");
  EXPECT_NEAR(static_cast<double>(a.vapourPressure), 1.2282, 1e-4);
  EXPECT_EQ(a.shown,
            "water at 10 \u00B0C: \u03C1 = 999.70 kg/m\u00B3, \u03BD = 0.013063 St, vapour "
            "pressure 1.228 kPa");
  // The ends of the range are water, a step beyond them is not.
  EXPECT_EQ(handbook::waterAnswers(0, "0").density.text.substr(0, 8), "999.8443");
  EXPECT_NO_THROW(handbook::waterAnswers(99, "99"));
  for (long double outside : {-0.5L, 99.5L, 100.0L}) {
    try {
      handbook::waterAnswers(outside, "t");
      ADD_FAILURE() << "no error at " << static_cast<double>(outside);
    } catch (const handbook::LookupError& e) {
      EXPECT_STREQ(e.what(),
                   "water at t \u00B0C: the handbook knows liquid water at atmospheric pressure "
                   "at 0 ... 99 \u00B0C");
    }
  }
}

}  // namespace

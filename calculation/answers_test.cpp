// Every answer that the model cannot take or that is merely unusual, in one table: which typed
// values segdata and segcurve note and the program pipeline refuses, in what words, and the edge
// values on either side. What segcurve does with them is the model's fault table
// (hydraulics/segment_model_test.cpp); these say beforehand that it will.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calculation/segcurve.h"
#include "calculation/segdata.h"

namespace calculation {
namespace {

struct Case {
  const char* answer;
  std::function<std::optional<std::string>(float)> check;
  float typed;
  std::optional<std::string> said;  // none: a value taken without a word
};

std::optional<std::string> diameter(float mm) { return diameterRefused(mm); }
std::optional<std::string> behind(float mm) { return diameterRefused(mm, true); }
std::optional<std::string> pipes(float n) { return pipeCountRefused(static_cast<int>(n)); }
std::optional<std::string> bundle(float n) { return bundleRefused(static_cast<std::int16_t>(n)); }

const std::string kWillRefuse5 = ": segcurve will refuse it (error 5)";
const std::string kWillRefuse11 = ": segcurve will refuse it (error 11)";

TEST(Answers, WhatTheModelCannotTakeAndWhatIsUnusual) {
  const std::vector<Case> cases = {
      // segdata: a pipe's length, m
      {"length", lengthRefused, -1500, "the length -1500 m is below 0" + kWillRefuse5},
      {"length", lengthRefused, -0.001f, "the length -0.001 m is below 0" + kWillRefuse5},
      {"length", lengthRefused, 0, std::nullopt},  // a segment of local resistances only
      {"length", lengthRefused, 1000, std::nullopt},
      // a pipe's diameter, mm: 0 or below as the file holds it (whole micrometres)
      {"diameter", diameter, -200, "the diameter -200 mm is not above 0" + kWillRefuse5},
      {"diameter", diameter, 0, "the diameter 0 mm is not above 0" + kWillRefuse11},
      {"diameter", diameter, 0.0004f,
       "the diameter 0.0004 mm is stored as 0 (0.0005 mm and less is)" + kWillRefuse11},
      {"diameter", diameter, 0.001f, std::nullopt},
      {"diameter", diameter, 100, std::nullopt},
      // a pipe's roughness, mm: 0.0005 mm and less is held as 0
      {"roughness", roughnessRefused, -0.1f, "the roughness -0.1 mm is below 0" + kWillRefuse5},
      {"roughness", roughnessRefused, 0,
       "the roughness 0 mm is stored as 0 (0.0005 mm and less is)" + kWillRefuse11 +
           "; the smoothest pipes have about 0.0015 mm"},
      {"roughness", roughnessRefused, 0.0005f,
       "the roughness 0.0005 mm is stored as 0 (0.0005 mm and less is)" + kWillRefuse11 +
           "; the smoothest pipes have about 0.0015 mm"},
      {"roughness", roughnessRefused, 0.001f, std::nullopt},
      // the diameter behind a local resistance, mm
      {"diameter behind", behind, -100,
       "the diameter behind it, -100 mm, is not above 0" + kWillRefuse5},
      {"diameter behind", behind, 0,
       "the diameter behind it, 0 mm, is not above 0" + kWillRefuse11},
      {"diameter behind", behind, 80, std::nullopt},
      // the number of pipes: none leaves no reference pipe
      {"pipe count", pipes, 0,
       "a segment of no pipe (0 pipes): segcurve will refuse it (error 11: it divides by the "
       "diameter of pipe 1)"},
      {"pipe count", pipes, 1, std::nullopt},
      // a loss coefficient below 0 gains head: unusual, never refused
      {"loss coefficient", lossCoefficientNote, -0.5f,
       "the loss coefficient -0.5 is below 0: the resistance gains head instead of losing it, "
       "which only the through flow of some junctions does"},
      {"loss coefficient", lossCoefficientNote, 0, std::nullopt},
      // segcurve: density, kg/m³ (0 is the division by zero that segcurve reports itself)
      {"density", densityRefused, -1000, "the density -1000 kg/m3 is below 0" + kWillRefuse5},
      {"density", densityRefused, 0, std::nullopt},
      {"density", densityNote, 1,
       "the density 1 kg/m3 is no liquid's (about 400 for liquefied gases up to 13546 for "
       "mercury; water: 1000); it is asked in kg/m3, and the pressure heads P / (rho g) change "
       "with it"},
      {"density", densityNote, 399,
       "the density 399 kg/m3 is no liquid's (about 400 for "
       "liquefied gases up to 13546 for mercury; water: 1000); it is "
       "asked in kg/m3, and the pressure heads P / (rho g) change "
       "with it"},
      {"density", densityNote, 400, std::nullopt},
      {"density", densityNote, 13546, std::nullopt},
      {"density", densityNote, 14001,
       "the density 14001 kg/m3 is no liquid's (about 400 for liquefied gases up to 13546 for "
       "mercury; water: 1000); it is asked in kg/m3, and the pressure heads P / (rho g) change "
       "with it"},
      {"density", densityNote, -1000, std::nullopt},  // refused instead
      // viscosity, St (a positive one below 0.0001 St is noted by viscosityNote)
      {"viscosity", viscosityRefused, -0.01f, "the viscosity -0.01 St is below 0" + kWillRefuse5},
      {"viscosity", viscosityRefused, 0, std::nullopt},
      {"viscosity", viscosityRefused, 0.01f, std::nullopt},
      // largest flow rate, l/s
      {"largest flow", largestFlowRefused, -10,
       "the largest flow rate -10 l/s is below 0" + kWillRefuse5},
      {"largest flow", largestFlowRefused, 0, std::nullopt},
      {"largest flow", largestFlowNote, 0,
       "the largest flow rate 0 l/s puts all 21 points of the curve at next to no flow: a curve "
       "of one point, on which joincurve and netcurve cannot interpolate"},
      {"largest flow", largestFlowNote, 0.001f, std::nullopt},
      // bundle count
      {"bundle", bundle, 0, "the bundle count 0 is below 1" + kWillRefuse5},
      {"bundle", bundle, -3, "the bundle count -3 is below 1" + kWillRefuse5},
      {"bundle", bundle, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.answer << " " << c.typed);
    EXPECT_EQ(c.check(c.typed), c.said);
  }
}

}  // namespace
}  // namespace calculation

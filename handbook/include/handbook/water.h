// Liquid water from the international formulations for its properties: the density of the
// industrial formulation IAPWS-IF97 (region 1, liquid water), its saturation pressure (region 4),
// and the dynamic viscosity of the IAPWS 2008 formulation for ordinary water (without the
// critical enhancement, which stays below one part in a million in liquid water far from the
// critical point). Computed from the formulations' equations and coefficient tables, in long
// double.
#pragma once

#include <string>
#include <string_view>

#include "handbook/answer_text.h"

namespace handbook {

// The temperatures (°C) of liquid water at atmospheric pressure that a description may name.
inline constexpr long double kColdestWater = 0;
inline constexpr long double kHottestWater = 99;
// Atmospheric pressure, MPa.
inline constexpr long double kAtmosphere = 0.101325L;

// Density (kg/m³) of liquid water at temperature `kelvin` and pressure `megapascals`, from the
// region 1 equation of IAPWS-IF97 (its range: 273.15 K ... 623.15 K, from the saturation pressure
// up to 100 MPa; outside it the result is an extrapolation).
//   if97Density(300, 3) == 1 / 0.100215168e-2 (to nine digits)
long double if97Density(long double kelvin, long double megapascals);

// Saturation pressure (MPa) of water at temperature `kelvin` (273.15 K ... 647.096 K), from the
// saturation-pressure equation of IAPWS-IF97 (region 4).
//   if97SaturationPressure(300) == 0.353658941e-2 (to nine digits)
long double if97SaturationPressure(long double kelvin);

// Dynamic viscosity (Pa s) of water at temperature `kelvin` and density `density` (kg/m³), from
// IAPWS 2008 without the critical enhancement.
//   viscosity2008(298.15, 998) == 889.735100e-6 (to nine digits)
long double viscosity2008(long double kelvin, long double density);

// Liquid water at a temperature, at atmospheric pressure.
struct Water {
  long double density;             // kg/m³
  long double dynamicViscosity;    // Pa s
  long double kinematicViscosity;  // m²/s
  long double vapourPressure;      // saturation pressure at the temperature, Pa
};

// Water at `celsius` (kColdestWater ... kHottestWater °C; outside that range the result is no
// property of liquid water at atmospheric pressure) and kAtmosphere.
Water waterAt(long double celsius);

// Water at a temperature as the dialogues are given it: density (kg/m³) and kinematic viscosity
// (St), and its vapour pressure (kPa, for the suction side of a pump), with what is shown of it:
// "water at 10 °C: ρ = 999.70 kg/m³, ν = 0.013063 St, vapour pressure 1.228 kPa".
struct WaterAnswers {
  Answer density;
  Answer viscosity;
  long double vapourPressure = 0;
  std::string shown;
};

// waterAt(celsius) as answers; `written` is the temperature as the description writes it. A
// temperature outside kColdestWater ... kHottestWater is a LookupError.
WaterAnswers waterAnswers(long double celsius, std::string_view written);

}  // namespace handbook

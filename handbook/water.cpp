// Liquid water: IAPWS-IF97 regions 1 and 4, IAPWS 2008 viscosity, each from its published
// equation and coefficient table.
#include "handbook/water.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "handbook/lookup_error.h"

namespace handbook {

namespace {

// IAPWS-IF97: the specific gas constant of water, kJ/(kg K).
constexpr long double kGasConstant = 0.461526L;

// ---- IF97 region 1: the dimensionless Gibbs free energy gamma(pi, tau) ----

// Reducing pressure (MPa) and temperature (K) of region 1.
constexpr long double kRegion1Pressure = 16.53L;
constexpr long double kRegion1Temperature = 1386.0L;

struct Region1Term {
  int I;
  int J;
  long double n;
};

// The 34 terms of the region 1 equation: gamma = sum n (7.1 - pi)^I (tau - 1.222)^J.
constexpr std::array<Region1Term, 34> kRegion1{{
    {0, -2, 0.14632971213167L},        {0, -1, -0.84548187169114L},
    {0, 0, -0.37563603672040e1L},      {0, 1, 0.33855169168385e1L},
    {0, 2, -0.95791963387872L},        {0, 3, 0.15772038513228L},
    {0, 4, -0.16616417199501e-1L},     {0, 5, 0.81214629983568e-3L},
    {1, -9, 0.28319080123804e-3L},     {1, -7, -0.60706301565874e-3L},
    {1, -1, -0.18990068218419e-1L},    {1, 0, -0.32529748770505e-1L},
    {1, 1, -0.21841717175414e-1L},     {1, 3, -0.52838357969930e-4L},
    {2, -3, -0.47184321073267e-3L},    {2, 0, -0.30001780793026e-3L},
    {2, 1, 0.47661393906987e-4L},      {2, 3, -0.44141845330846e-5L},
    {2, 17, -0.72694996297594e-15L},   {3, -4, -0.31679644845054e-4L},
    {3, 0, -0.28270797985312e-5L},     {3, 6, -0.85205128120103e-9L},
    {4, -5, -0.22425281908000e-5L},    {4, -2, -0.65171222895601e-6L},
    {4, 10, -0.14341729937924e-12L},   {5, -8, -0.40516996860117e-6L},
    {8, -11, -0.12734301741641e-8L},   {8, -6, -0.17424871230634e-9L},
    {21, -29, -0.68762131295531e-18L}, {23, -31, 0.14478307828521e-19L},
    {29, -38, 0.26335781662795e-22L},  {30, -39, -0.11947622640071e-22L},
    {31, -40, 0.18228094581404e-23L},  {32, -41, -0.93537087292458e-25L},
}};

// x^k for a whole k of either sign.
long double power(long double x, int k) {
  long double r = 1;
  for (int i = 0; i < std::abs(k); ++i) r *= x;
  return k < 0 ? 1 / r : r;
}

// ---- IF97 region 4: the saturation equation ----

constexpr std::array<long double, 10> kSaturation{
    0.11670521452767e4L,  -0.72421316703206e6L, -0.17073846940092e2L, 0.12020824702470e5L,
    -0.32325550322333e7L, 0.14915108613530e2L,  -0.48232657361591e4L, 0.40511340542057e6L,
    -0.23855557567849L,   0.65017534844798e3L,
};

// ---- IAPWS 2008 viscosity ----

// Reference temperature (K), density (kg/m³) and viscosity (Pa s).
constexpr long double kViscosityTemperature = 647.096L;
constexpr long double kViscosityDensity = 322.0L;
constexpr long double kViscosityUnit = 1e-6L;

// The dilute-gas limit: mu0 = 100 sqrt(T) / sum H_i / T^i.
constexpr std::array<long double, 4> kDiluteGas{1.67752L, 2.20462L, 0.6366564L, -0.241605L};

struct ViscosityTerm {
  int i;
  int j;
  long double H;
};

// The residual contribution: mu1 = exp(rho sum H_ij (1/T - 1)^i (rho - 1)^j), its 21 nonzero
// coefficients.
constexpr std::array<ViscosityTerm, 21> kResidual{{
    {0, 0, 5.20094e-1L},  {1, 0, 8.50895e-2L},  {2, 0, -1.08374L},    {3, 0, -2.89555e-1L},
    {0, 1, 2.22531e-1L},  {1, 1, 9.99115e-1L},  {2, 1, 1.88797L},     {3, 1, 1.26613L},
    {5, 1, 1.20573e-1L},  {0, 2, -2.81378e-1L}, {1, 2, -9.06851e-1L}, {2, 2, -7.72479e-1L},
    {3, 2, -4.89837e-1L}, {4, 2, -2.57040e-1L}, {0, 3, 1.61913e-1L},  {1, 3, 2.57399e-1L},
    {0, 4, -3.25372e-2L}, {3, 4, 6.98452e-2L},  {4, 5, 8.72102e-3L},  {3, 6, -4.35673e-3L},
    {5, 6, -5.93264e-4L},
}};

}  // namespace

long double if97Density(long double kelvin, long double megapascals) {
  const long double pi = megapascals / kRegion1Pressure;
  const long double tau = kRegion1Temperature / kelvin;
  // gamma_pi = d gamma / d pi = sum -n I (7.1 - pi)^(I - 1) (tau - 1.222)^J
  long double gammaPi = 0;
  for (const Region1Term& t : kRegion1) {
    if (t.I == 0) continue;
    gammaPi -= t.n * t.I * power(7.1L - pi, t.I - 1) * power(tau - 1.222L, t.J);
  }
  // v = R T / p * pi * gamma_pi, with R in kJ/(kg K) and p in MPa: m³/kg after a factor 1e-3.
  const long double volume = kGasConstant * kelvin / (megapascals * 1000) * pi * gammaPi;
  return 1 / volume;
}

long double if97SaturationPressure(long double kelvin) {
  const std::array<long double, 10>& n = kSaturation;
  const long double theta = kelvin + n[8] / (kelvin - n[9]);
  const long double A = theta * theta + n[0] * theta + n[1];
  const long double B = n[2] * theta * theta + n[3] * theta + n[4];
  const long double C = n[5] * theta * theta + n[6] * theta + n[7];
  const long double root = 2 * C / (-B + std::sqrt(B * B - 4 * A * C));
  return root * root * root * root;
}

long double viscosity2008(long double kelvin, long double density) {
  const long double T = kelvin / kViscosityTemperature;
  const long double rho = density / kViscosityDensity;
  long double sum = 0;
  for (std::size_t i = 0; i < kDiluteGas.size(); ++i)
    sum += kDiluteGas[i] / power(T, static_cast<int>(i));
  const long double mu0 = 100 * std::sqrt(T) / sum;
  long double residual = 0;
  for (const ViscosityTerm& t : kResidual)
    residual += t.H * power(1 / T - 1, t.i) * power(rho - 1, t.j);
  const long double mu1 = std::exp(rho * residual);
  return mu0 * mu1 * kViscosityUnit;
}

Water waterAt(long double celsius) {
  const long double kelvin = celsius + 273.15L;
  Water w;
  w.density = if97Density(kelvin, kAtmosphere);
  w.dynamicViscosity = viscosity2008(kelvin, w.density);
  w.kinematicViscosity = w.dynamicViscosity / w.density;
  w.vapourPressure = if97SaturationPressure(kelvin) * 1e6L;
  return w;
}

WaterAnswers waterAnswers(long double celsius, std::string_view written) {
  if (!(celsius >= kColdestWater && celsius <= kHottestWater))
    throw LookupError("water at " + std::string(written) +
                      " \xC2\xB0"
                      "C: the handbook knows liquid water at atmospheric pressure at "
                      "0 ... 99 \xC2\xB0"
                      "C");
  const Water w = waterAt(celsius);
  WaterAnswers a;
  a.density = answerOf(w.density);
  // m²/s to St
  a.viscosity = answerOf(w.kinematicViscosity * 1e4L);
  a.vapourPressure = w.vapourPressure / 1000;
  char buffer[160];
  std::snprintf(buffer, sizeof buffer,
                ": \xCF\x81 = %.2f kg/m\xC2\xB3, \xCE\xBD = %.5g St, vapour pressure %.4g kPa",
                static_cast<double>(a.density.value), static_cast<double>(a.viscosity.value),
                static_cast<double>(a.vapourPressure));
  a.shown = "water at " + std::string(written) +
            " \xC2\xB0"
            "C" +
            buffer;
  return a;
}

}  // namespace handbook

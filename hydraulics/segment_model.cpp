// The friction and head-loss model. Every named intermediate value is rounded to single precision
// where it is formed (numbers::toReal); inside one formula the arithmetic is extended precision
// (long double) and the constants are double precision, promoted as they stand.
#include "hydraulics/segment_model.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>

#include "numbers/fault.h"
#include "sites.h"

namespace hydraulics {

namespace {

using numbers::At;
using numbers::checkedDivide;
using numbers::checkedPower;
using numbers::toReal;

// π/4 with π taken as 3.1416, rounded once: all cross-section areas use it.
constexpr float kQuarterPi = static_cast<float>(3.1416 / 4);

// 2g of the reference velocity head.
constexpr double kTwoG = 19.62;
constexpr int kLaminarLimit = 2320;
constexpr int kSmoothFactor = 20;

// The fourth power of a ratio of diameters, as a plain integer power.
long double fourth(long double x) { return x * x * x * x; }

// The flow velocity of Q through a pipe of diameter d: Q / (d² · π/4), the area left unrounded.
float velocity(float Q, float d) {
  return toReal(checkedDivide(Q, static_cast<long double>(d) * d * kQuarterPi));
}

// A value in the words of a fault's detail: "-0.2".
std::string shownValue(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
  return buffer;
}

[[noreturn]] void refuseBelowZero(const std::string& what, float v, const char* unit) {
  numbers::raiseFault(numbers::kIllegalCall,
                      what + " " + shownValue(v) + (*unit ? " " : "") + unit + " is below 0");
}

// formula(base ^ 0.25) rounded to single precision, as toReal rounds it. The power is the
// costliest step of an evaluation of the model; two square roots give the fourth root within two
// units of the last place of extended precision of it, and where the formula's value then stands
// clear of every boundary of the rounding to single precision (by 2^-58 of itself, some 30 units
// of extended precision, against the few that the two ways can differ by after the formula), both
// round to the same float: the square roots' is taken. Near a boundary, and for a base that is
// not a positive finite number (the power's faults), the power itself is taken.
template <typename Formula>
float withFourthRoot(long double base, Formula&& formula) {
  if (base > 0 && base <= LDBL_MAX) {
    const long double value = formula(std::sqrt(std::sqrt(base)));
    constexpr long double kClear = 0x1p-58L;
    const long double above = value + value * kClear, below = value - value * kClear;
    if (std::fabs(above) <= FLT_MAX && static_cast<float>(above) == static_cast<float>(below))
      return static_cast<float>(value);
  }
  return toReal(formula(checkedPower(base, 0.25)));
}

}  // namespace

void checkPipe(const datafiles::SegmentData& seg, int j) {
  // The words of a refusal are made only where there is one: this runs on every evaluation.
  const auto pipe = [j] { return "pipe " + std::to_string(j) + ": the "; };
  if (seg.L(j) < 0) refuseBelowZero(pipe() + "length", seg.L(j), "m");
  if (seg.d(j) < 0) refuseBelowZero(pipe() + "diameter", seg.d(j), "m");
  const At at(site::kRoughness);
  if (seg.Delta(j) < 0) refuseBelowZero(pipe() + "roughness", seg.Delta(j), "m");
}

void checkDiameterBehind(const datafiles::SegmentData& seg, int i) {
  if (seg.dz(i) < 0)
    refuseBelowZero("resistance " + std::to_string(i) + ": the diameter behind it", seg.dz(i), "m");
}

void checkViscosity(const FluidProperties& fluid) {
  if (fluid.nu < 0) refuseBelowZero("the kinematic viscosity", fluid.nu, "m2/s");
}

void checkDensity(const FluidProperties& fluid) {
  if (fluid.rho < 0) refuseBelowZero("the density", fluid.rho, "kg/m3");
}

FrictionZone frictionZone(float Re, float smoothLimit) {
  if (kLaminarLimit >= Re) return FrictionZone::kLaminar;
  if (smoothLimit >= Re) return FrictionZone::kSmooth;
  return FrictionZone::kRough;
}

PipeRoughness roughnessOf(float d, float Delta) {
  const At at(site::kRoughness);
  if (Delta < 0) refuseBelowZero("the roughness", Delta, "m");
  PipeRoughness rough;
  rough.r = toReal(checkedDivide(Delta, d));
  rough.smoothLimit = toReal(checkedDivide(d, Delta) * kSmoothFactor);
  return rough;
}

float frictionFactor(float Re, const PipeRoughness& rough) {
  const At at(site::kFrictionFactor);
  switch (frictionZone(Re, rough.smoothLimit)) {
    case FrictionZone::kLaminar:
      return toReal(checkedDivide(64, Re));
    case FrictionZone::kSmooth:
      return withFourthRoot(Re, [](long double root) { return checkedDivide(0.316, root); });
    case FrictionZone::kRough:
      break;
  }
  return withFourthRoot(rough.r + checkedDivide(68, Re),
                        [](long double root) { return 0.11 * root; });
}

float frictionFactor(float Re, float d, float Delta) {
  return frictionFactor(Re, roughnessOf(d, Delta));
}

SegmentHeads segmentHeads(const FluidProperties& fluid, const datafiles::SegmentData& seg,
                          float Q) {
  // Reference pipe: its area and velocity head scale the pipe and the local losses.
  float dRef, hRef, vFirst, vLast;
  {
    const At at(site::kReferencePipe);
    dRef = seg.d(seg.Nref);
    const float omegaRef = toReal(static_cast<long double>(dRef) * kQuarterPi * dRef);
    const float vRef = toReal(checkedDivide(Q, omegaRef));
    hRef = toReal(static_cast<long double>(vRef) * vRef / kTwoG);
  }
  {
    // Entry and exit velocities, from the first and the last pipe whatever Nref is.
    const At at(site::kEndVelocities);
    vFirst = velocity(Q, seg.d(1));
    vLast = velocity(Q, seg.d(seg.Ntr));
  }

  // Pipe friction (Darcy–Weisbach, formed from the reference velocity head).
  float frictionSum = 0;
  for (int j = 1; j <= seg.Ntr; ++j) {
    const At at(site::kPipeFriction);
    checkPipe(seg, j);
    checkViscosity(fluid);
    const float d = seg.d(j);
    const PipeRoughness rough = roughnessOf(d, seg.Delta(j));
    const float v = velocity(Q, d);
    const float Re = toReal(checkedDivide(static_cast<long double>(d) * v, fluid.nu));
    const float lambda = frictionFactor(Re, rough);
    frictionSum =
        toReal(frictionSum + checkedDivide(static_cast<long double>(seg.L(j)) * lambda, d) *
                                 fourth(checkedDivide(dRef, d)) * hRef);
  }

  // Local resistances, each at the velocity head of the pipe behind it.
  float localSum = 0;
  for (int i = 1; i <= seg.M; ++i) {
    const At at(site::kLocalLosses);
    checkDiameterBehind(seg, i);
    localSum = toReal(localSum + fourth(checkedDivide(dRef, seg.dz(i))) * seg.zeta(i) * hRef);
  }

  const At at(site::kSegmentHeads);
  checkDensity(fluid);
  SegmentHeads h;
  h.Hw = toReal(static_cast<long double>(localSum) + frictionSum);

  // Velocity heads at the ends and the two readings of the energy balance.
  const long double twoG = static_cast<long double>(fluid.g) * 2;
  const long double gRho = static_cast<long double>(fluid.g) * fluid.rho;
  const float hFirst = toReal(checkedDivide(static_cast<long double>(vFirst) * vFirst, twoG));
  const float hLast = toReal(checkedDivide(static_cast<long double>(vLast) * vLast, twoG));
  h.Hpotr = toReal((static_cast<long double>(hLast) - hFirst) + h.Hw +
                   (static_cast<long double>(seg.Z2) - seg.Z1) + checkedDivide(seg.P2, gRho));
  h.Hrasp = toReal(checkedDivide(seg.P1, gRho) + (static_cast<long double>(seg.Z1) - seg.Z2) +
                   (static_cast<long double>(hFirst) - hLast) - h.Hw);
  return h;
}

PreparedSegment::PreparedSegment(const FluidProperties& fluid, const datafiles::SegmentData& seg)
    : fluid_(&fluid), segment_(&seg) {
  // Every check and divisor of the data that segmentHeads meets, in its order: a fault here means
  // that segmentHeads itself is to raise it, on each call.
  try {
    if (seg.Ntr < 1 || seg.Ntr > kMostPipes || seg.M < 0 || seg.M > kMostResistances) return;
    const float dRef = seg.d(seg.Nref);
    omegaRef_ = toReal(static_cast<long double>(dRef) * kQuarterPi * dRef);
    if (omegaRef_ == 0) return;
    pipes_ = seg.Ntr;
    resistances_ = seg.M;
    for (int j = 1; j <= pipes_; ++j) {
      checkPipe(seg, j);
      checkViscosity(fluid);
      Pipe& p = pipe_[j - 1];
      p.d = seg.d(j);
      p.L = seg.L(j);
      p.rough = roughnessOf(p.d, seg.Delta(j));
      p.area = static_cast<long double>(p.d) * p.d * kQuarterPi;
      if (p.area == 0 || fluid.nu == 0) return;
      p.ratio4 = fourth(checkedDivide(dRef, p.d));
    }
    areaFirst_ = pipe_[0].area;
    areaLast_ = pipe_[pipes_ - 1].area;
    for (int i = 1; i <= resistances_; ++i) {
      checkDiameterBehind(seg, i);
      local_[i - 1] = fourth(checkedDivide(dRef, seg.dz(i))) * seg.zeta(i);
    }
    checkDensity(fluid);
    twoG_ = static_cast<long double>(fluid.g) * 2;
    const long double gRho = static_cast<long double>(fluid.g) * fluid.rho;
    if (twoG_ == 0 || gRho == 0) return;
    rise_ = static_cast<long double>(seg.Z2) - seg.Z1;
    endHead_ = checkedDivide(seg.P2, gRho);
    startTerms_ = checkedDivide(seg.P1, gRho) + (static_cast<long double>(seg.Z1) - seg.Z2);
    prepared_ = true;
  } catch (const numbers::Fault&) {
    prepared_ = false;
  }
}

SegmentHeads PreparedSegment::heads(float Q) const {
  if (!prepared_) return segmentHeads(*fluid_, *segment_, Q);
  // segmentHeads step by step; what can still fault (a flow that overflows or vanishes) is
  // raised at the same sites.
  float hRef, vFirst, vLast;
  {
    const At at(site::kReferencePipe);
    const float vRef = toReal(Q / static_cast<long double>(omegaRef_));
    hRef = toReal(static_cast<long double>(vRef) * vRef / kTwoG);
  }
  {
    const At at(site::kEndVelocities);
    vFirst = toReal(Q / areaFirst_);
    vLast = toReal(Q / areaLast_);
  }
  float frictionSum = 0;
  const long double nu = fluid_->nu;
  for (int j = 0; j < pipes_; ++j) {
    const At at(site::kPipeFriction);
    const Pipe& p = pipe_[j];
    const float v = toReal(Q / p.area);
    const float Re = toReal(static_cast<long double>(p.d) * v / nu);
    const float lambda = frictionFactor(Re, p.rough);
    frictionSum =
        toReal(frictionSum + static_cast<long double>(p.L) * lambda / p.d * p.ratio4 * hRef);
  }
  float localSum = 0;
  for (int i = 0; i < resistances_; ++i) {
    const At at(site::kLocalLosses);
    localSum = toReal(localSum + local_[i] * hRef);
  }
  const At at(site::kSegmentHeads);
  SegmentHeads h;
  h.Hw = toReal(static_cast<long double>(localSum) + frictionSum);
  const float hFirst = toReal(static_cast<long double>(vFirst) * vFirst / twoG_);
  const float hLast = toReal(static_cast<long double>(vLast) * vLast / twoG_);
  h.Hpotr = toReal((static_cast<long double>(hLast) - hFirst) + h.Hw + rise_ + endHead_);
  h.Hrasp = toReal(startTerms_ + (static_cast<long double>(hFirst) - hLast) - h.Hw);
  return h;
}

}  // namespace hydraulics

// The head model of a segment with every intermediate value kept. The statements follow
// segmentHeads one for one (segment_model.cpp): every named value is rounded to single precision
// where it is formed, and the arithmetic inside one formula is extended precision. A change there
// must be made here too.
#include "hydraulics/segment_detail.h"

#include "numbers/fault.h"
#include "sites.h"

namespace hydraulics {

namespace {

using numbers::At;
using numbers::checkedDivide;
using numbers::toReal;

// π/4 with π taken as 3.1416, and 2g of the reference velocity head: the model's constants.
constexpr float kQuarterPi = static_cast<float>(3.1416 / 4);
constexpr double kTwoG = 19.62;

long double fourth(long double x) { return x * x * x * x; }

float velocity(float Q, float d) {
  return toReal(checkedDivide(Q, static_cast<long double>(d) * d * kQuarterPi));
}

}  // namespace

SegmentDetail segmentDetail(const FluidProperties& fluid, const datafiles::SegmentData& seg,
                            float Q) {
  SegmentDetail out;
  out.Q = Q;
  float dRef, vFirst, vLast;
  {
    const At at(site::kReferencePipe);
    dRef = seg.d(seg.Nref);
    const float omegaRef = toReal(static_cast<long double>(dRef) * kQuarterPi * dRef);
    out.vRef = toReal(checkedDivide(Q, omegaRef));
    out.hRef = toReal(static_cast<long double>(out.vRef) * out.vRef / kTwoG);
  }
  {
    const At at(site::kEndVelocities);
    vFirst = velocity(Q, seg.d(1));
    vLast = velocity(Q, seg.d(seg.Ntr));
  }
  const float hRef = out.hRef;

  for (int j = 1; j <= seg.Ntr; ++j) {
    const At at(site::kPipeFriction);
    PipeDetail p;
    checkPipe(seg, j);
    checkViscosity(fluid);
    const float d = seg.d(j);
    const PipeRoughness rough = roughnessOf(d, seg.Delta(j));
    p.v = velocity(Q, d);
    p.Re = toReal(checkedDivide(static_cast<long double>(d) * p.v, fluid.nu));
    p.zone = frictionZone(p.Re, rough.smoothLimit);
    p.lambda = frictionFactor(p.Re, rough);
    const long double term = checkedDivide(static_cast<long double>(seg.L(j)) * p.lambda, d) *
                             fourth(checkedDivide(dRef, d)) * hRef;
    out.frictionSum = toReal(out.frictionSum + term);
    p.loss = toReal(term);
    out.pipes.push_back(p);
  }

  for (int i = 1; i <= seg.M; ++i) {
    const At at(site::kLocalLosses);
    checkDiameterBehind(seg, i);
    const long double term = fourth(checkedDivide(dRef, seg.dz(i))) * seg.zeta(i) * hRef;
    out.localSum = toReal(out.localSum + term);
    out.resistances.push_back({toReal(term)});
  }

  const At at(site::kSegmentHeads);
  checkDensity(fluid);
  SegmentHeads& h = out.heads;
  h.Hw = toReal(static_cast<long double>(out.localSum) + out.frictionSum);
  const long double twoG = static_cast<long double>(fluid.g) * 2;
  const long double gRho = static_cast<long double>(fluid.g) * fluid.rho;
  out.hFirst = toReal(checkedDivide(static_cast<long double>(vFirst) * vFirst, twoG));
  out.hLast = toReal(checkedDivide(static_cast<long double>(vLast) * vLast, twoG));
  h.Hpotr = toReal((static_cast<long double>(out.hLast) - out.hFirst) + h.Hw +
                   (static_cast<long double>(seg.Z2) - seg.Z1) + checkedDivide(seg.P2, gRho));
  h.Hrasp = toReal(checkedDivide(seg.P1, gRho) + (static_cast<long double>(seg.Z1) - seg.Z2) +
                   (static_cast<long double>(out.hFirst) - out.hLast) - h.Hw);
  return out;
}

const char* frictionZoneName(FrictionZone zone) {
  switch (zone) {
    case FrictionZone::kLaminar:
      return "laminar";
    case FrictionZone::kSmooth:
      return "smooth (Blasius)";
    case FrictionZone::kRough:
      break;
  }
  return "rough (Altshul)";
}

}  // namespace hydraulics

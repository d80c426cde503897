// The viscosity conversion and the labels of a segment's curve file.
#include "segcurve/segment_curve_file.h"

#include "numbers/fault.h"
#include "sites.h"

namespace segcurve {

namespace {

// Stokes to m²/s.
constexpr double kStokes = 0.0001;

}  // namespace

float viscosityInSi(float stokes) {
  const numbers::At at(site::kViscosityInSi);
  return numbers::toReal(stokes * kStokes);
}

void labelSegmentCurve(datafiles::Curve& curve, const datafiles::SegmentData& data) {
  curve.title = data.header;
  curve.number = data.N;
  curve.Z1 = data.Z1;
  curve.Z2 = data.Z2;
}

}  // namespace segcurve

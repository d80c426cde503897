// The liquid, the segment's data, its curve and its curve file.
#include "calculation/segcurve.h"

#include <cstdio>

#include "datafiles/curve_file.h"
#include "numbers/fault.h"
#include "sites.h"

namespace calculation {

namespace {

// Stokes to m²/s.
constexpr double kStokes = 0.0001;

// Below this kinematic viscosity (St) no liquid flows: a hundredth of the thinnest ones.
constexpr float kThinnestLiquid = 0.0001f;

}  // namespace

hydraulics::FluidProperties liquid(float density, float viscosityStokes) {
  hydraulics::FluidProperties fluid;
  fluid.rho = density;
  fluid.nu = viscosityInSi(viscosityStokes);
  fluid.g = hydraulics::kGravity;
  return fluid;
}

float viscosityInSi(float stokes) {
  const numbers::At at(site::kViscosityInSi);
  return numbers::toReal(stokes * kStokes);
}

std::optional<std::string> viscosityNote(float stokes) {
  if (stokes <= 0 || stokes >= kThinnestLiquid) return std::nullopt;
  char typed[32];
  std::snprintf(typed, sizeof typed, "%g", static_cast<double>(stokes));
  return std::string("the viscosity ") + typed +
         " St is far below any liquid's (water: 0.01 St); it is asked in stokes (1 St = 1E-4 "
         "m2/s), and a value in m2/s gives head losses that are too low";
}

datafiles::SegmentData loadSegment(std::int16_t Notrez, const DataFolder& folder,
                                   datafiles::SegmentReadObserver* observer) {
  return datafiles::readSegmentFile(folder.reading(datafiles::segmentFileName(Notrez)), observer,
                                    folder.batch());
}

datafiles::Curve curveOfSegment(const LoadedSegment& segment,
                                hydraulics::SegmentPointObserver* observer) {
  datafiles::Curve curve = hydraulics::segmentCurve(segment.fluid, segment.data, segment.maxFlow,
                                                    segment.bundle, observer);
  curve.title = segment.data.header;
  curve.number = segment.data.N;
  curve.Z1 = segment.data.Z1;
  curve.Z2 = segment.data.Z2;
  return curve;
}

void saveSegmentCurve(const datafiles::Curve& curve, std::int16_t Notrez, DataFolder& folder) {
  datafiles::writeCurveFile(folder.writing(datafiles::curveFileName(Notrez)), curve,
                            folder.batch());
}

}  // namespace calculation

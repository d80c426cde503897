// The liquid, the segment's data, its curve and its curve file.
#include "calculation/segcurve.h"

#include <cstdio>

#include "calculation/shown.h"
#include "datafiles/curve_file.h"
#include "numbers/fault.h"
#include "sites.h"

namespace calculation {

namespace {

// Stokes to m²/s.
constexpr double kStokes = 0.0001;

// Below this kinematic viscosity (St) no liquid flows: a hundredth of the thinnest ones.
constexpr float kThinnestLiquid = 0.0001f;

// The densities of liquids, kg/m³: from liquefied gases (methane about 420) to mercury (13546).
constexpr float kLightestLiquid = 400;
// Leaves some room above mercury's 13546, so mercury itself draws no note.
constexpr float kHeaviestLiquid = 14000;

std::string refusal(int code) {
  return ": segcurve will refuse it (error " + std::to_string(code) + ")";
}

}  // namespace

// Takes the viscosity in stokes and converts it here, so a caller must not convert it beforehand.
hydraulics::FluidProperties liquid(float density, float viscosityStokes) {
  hydraulics::FluidProperties fluid;
  fluid.rho = density;
  fluid.nu = viscosityInSi(viscosityStokes);
  fluid.g = hydraulics::kGravity;
  return fluid;
}

// Water's 0.01 St becomes 0.000001 m²/s. The site is set before the conversion, so that a fault
// raised in it is reported under this statement's number.
float viscosityInSi(float stokes) {
  const numbers::At at(site::kViscosityInSi);
  return numbers::toReal(stokes * kStokes);
}

std::optional<std::string> viscosityNote(float stokes) {
  // Zero and negative values are left to the other checks; the limit itself, 0.0001 St, draws no
  // note.
  if (stokes <= 0 || stokes >= kThinnestLiquid) return std::nullopt;
  char typed[32];
  std::snprintf(typed, sizeof typed, "%g", static_cast<double>(stokes));
  return std::string("the viscosity ") + typed +
         " St is far below any liquid's (water: 0.01 St); it is asked in stokes (1 St = 1E-4 "
         "m2/s), and a value in m2/s gives head losses that are too low";
}

std::optional<std::string> densityRefused(float density) {
  // Only a value below 0 is refused: a density of 0 passes here and gets no note from densityNote
  // either.
  if (!(density < 0)) return std::nullopt;
  return "the density " + shown(density) + " kg/m3 is below 0" + refusal(5);
}

std::optional<std::string> viscosityRefused(float stokes) {
  // The converted value is tested, the one that liquid() hands to the model, while the message
  // shows the value as typed.
  if (!(viscosityInSi(stokes) < 0)) return std::nullopt;
  return "the viscosity " + shown(stokes) + " St is below 0" + refusal(5);
}

std::optional<std::string> largestFlowRefused(float litres) {
  if (!(litres < 0)) return std::nullopt;
  return "the largest flow rate " + shown(litres) + " l/s is below 0" + refusal(5);
}

std::optional<std::string> bundleRefused(std::int16_t bundle) {
  // The smallest bundle is one; 0 and negative counts are refused alike.
  if (bundle >= 1) return std::nullopt;
  return "the bundle count " + std::to_string(bundle) + " is below 1" + refusal(5);
}

std::optional<std::string> densityNote(float density) {
  // Both limits count as liquids: 400 passes and 399 is noted. Values of 0 or below are skipped,
  // so a negative density gets only the refusal of densityRefused.
  if (!(density > 0) || (density >= kLightestLiquid && density <= kHeaviestLiquid))
    return std::nullopt;
  return "the density " + shown(density) +
         " kg/m3 is no liquid's (about 400 for liquefied gases up to 13546 for mercury; water: "
         "1000); it is asked in kg/m3, and the pressure heads P / (rho g) change with it";
}

std::optional<std::string> largestFlowNote(float litres) {
  // Only exactly 0 is noted, since largestFlowRefused deals with negative values.
  if (litres != 0) return std::nullopt;
  return "the largest flow rate 0 l/s puts all 21 points of the curve at next to no flow: a "
         "curve of one point, on which joincurve and netcurve cannot interpolate";
}

datafiles::SegmentData loadSegment(std::int16_t Notrez, const DataFolder& folder,
                                   datafiles::SegmentReadObserver* observer) {
  return datafiles::readSegmentFile(folder.reading(datafiles::segmentFileName(Notrez)), observer,
                                    folder.batch());
}

// The model computes the rows from the liquid, the data, the largest flow rate and the bundle. The
// title, the number and the end elevations are then copied from the segment's data, because a
// connection later counts its rise from Z1 and Z2.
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

// The file name comes from Notrez, while the number inside the curve comes from the segment's
// data. Nothing here compares the two; otherSegmentStop is the check that they agree.
void saveSegmentCurve(const datafiles::Curve& curve, std::int16_t Notrez, DataFolder& folder) {
  datafiles::writeCurveFile(folder.writing(datafiles::curveFileName(Notrez)), curve,
                            folder.batch());
}

}  // namespace calculation

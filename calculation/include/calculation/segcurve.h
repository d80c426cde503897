// The steps of segcurve beside its screens: the liquid as the model takes it (the viscosity typed
// in stokes held in m²/s), the note on a viscosity that no liquid has, the segment data file it
// loads, the segment's curve with the fields of its file, and the curve file it writes. segcurve's
// dialogue and the program pipeline both go through these, so that a curve computed from typed
// answers and one computed from a description give the same file to the byte. Its stops (a
// segment number without a data file, a file of another segment) are noSegmentDataStop and
// otherSegmentStop (calculation/stops.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "calculation/data_folder.h"
#include "datafiles/curve.h"
#include "datafiles/segment_data.h"
#include "datafiles/segment_file.h"
#include "hydraulics/segment_curve.h"
#include "hydraulics/segment_model.h"

namespace calculation {

// What segcurve has asked and loaded: all that the segment's curve is made from.
struct LoadedSegment {
  hydraulics::FluidProperties fluid;  // ν in m²/s, g = 9.81
  float maxFlow = 0;                  // largest flow rate of one chain, l/s, as typed
  std::int16_t Notrez = 0;            // segment number typed, 1 ... 30
  std::int16_t bundle = 1;            // number of identical chains in parallel, as typed
  datafiles::SegmentData data;        // the segment as read from its file (data.N is Notr)
};

// The liquid as the model takes it: the density as typed, the kinematic viscosity typed in
// stokes in m²/s (viscosityInSi), the gravity of the model.
hydraulics::FluidProperties liquid(float density, float viscosityStokes);

// The kinematic viscosity typed in stokes, in m²/s: toReal(St × 0.0001), at the site "the
// viscosity in m²/s" (2004). Never faults on a single-precision value.
float viscosityInSi(float stokes);

// A viscosity far below any liquid's (positive, below 0.0001 St) was most likely typed in m²/s
// instead of stokes: the head losses would come out too low without a word. The curve is made
// with it as typed; this note for standard error says why it may be wrong. None for any other.
std::optional<std::string> viscosityNote(float stokes);

// The answers to segcurve that its model refuses as no value of a liquid or a flow, in one
// sentence each (for the program pipeline, which refuses them at their place): a density, a
// viscosity or a largest flow rate below 0, a bundle count below 1 (all error 5). None for any
// other; a density or viscosity of 0 is the division by zero that segcurve reports itself.
//   bundleRefused(0) is "the bundle count 0 is below 1: segcurve will refuse it (error 5)"
std::optional<std::string> densityRefused(float density);
std::optional<std::string> viscosityRefused(float stokes);
std::optional<std::string> largestFlowRefused(float litres);
std::optional<std::string> bundleRefused(std::int16_t bundle);

// A density that no liquid has (positive, below 400 or above 14000 kg/m³: from liquefied gases to
// mercury), most likely typed in another unit; the curve is made with it, and this note says
// that the pressure heads scale with it. None for any other.
std::optional<std::string> densityNote(float density);

// A largest flow rate of 0: all 21 points lie at next to no flow, a curve of one point that
// joincurve and netcurve cannot interpolate on. None for any other.
std::optional<std::string> largestFlowNote(float litres);

// The data of segment Notrez (a segment number) from its file "trub<Notrez>.bas", told to the
// observer group by group as it is read. A missing or short file, or too many pipes or
// resistances in it, raise the fatal error report.
datafiles::SegmentData loadSegment(std::int16_t Notrez, const DataFolder& folder,
                                   datafiles::SegmentReadObserver* observer = nullptr);

// The segment's curve (hydraulics::segmentCurve: each point told to the observer as soon as it is
// computed) with the fields of its file beside the rows: the title (the data file's header), the
// number (the segment number read, Notr) and the elevations Z1 and Z2.
datafiles::Curve curveOfSegment(const LoadedSegment& segment,
                                hydraulics::SegmentPointObserver* observer = nullptr);

// Writes the curve file "HPOT<Notrez>.BAS" into the folder (replacing one that exists).
void saveSegmentCurve(const datafiles::Curve& curve, std::int16_t Notrez, DataFolder& folder);

}  // namespace calculation

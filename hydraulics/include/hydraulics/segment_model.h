// The friction and head-loss model of one pipeline segment: a chain of pipes in series with local
// resistances, end elevations and end pressures. For one flow rate it gives the head loss `Hw`,
// the required head `Hpotr` at the start and the available head `Hrasp` at the end, in metres of
// liquid column. Pure arithmetic: no console, no files; faults (a zero divisor, a negative base of
// a fractional power, a table index beyond its bound) end the program through numbers::Fault.
#pragma once

#include "datafiles/segment_data.h"

namespace hydraulics {

// Gravitational acceleration of the model, m/s², held in single precision.
inline constexpr float kGravity = 9.81f;

// The liquid and the gravity, set once per run.
struct FluidProperties {
  float rho = 0;       // density, kg/m³
  float nu = 0;        // kinematic viscosity, m²/s (typed in stokes, converted before use)
  float g = kGravity;  // gravitational acceleration, m/s²
};

// The three heads of a segment at one flow rate, m.
struct SegmentHeads {
  float Hw = 0;     // head loss: pipe friction plus local resistances
  float Hpotr = 0;  // required head: start pressure head that delivers P2 at the end
  float Hrasp = 0;  // available head: end pressure head that P1 at the start leaves
};

// The friction zone of a pipe, by its Reynolds number and its smooth-zone limit (d / Δ) · 20.
enum class FrictionZone {
  kLaminar,  // Re ≤ 2320: λ = 64 / Re
  kSmooth,   // 2320 < Re ≤ smooth-zone limit: Blasius, λ = 0.316 / Re^0.25
  kRough,    // Re above both: Altshul, λ = 0.11 · (Δ/d + 68/Re)^0.25
};

// The zone of a pipe: the laminar test first, then the smooth one, each with its limit included.
// A pipe whose smooth-zone limit is at most 2320 (Δ/d ≥ 1/116) has no smooth zone.
FrictionZone frictionZone(float Re, float smoothLimit);

// The roughness of a pipe as the friction factor uses it, each value rounded to single precision:
// the relative roughness Δ / d and the smooth-zone limit (d / Δ) · 20. A zero d or Δ is code 11, a
// Δ below 0 code 5 (it would pass for a smooth pipe, or break the power of the rough zone only
// at some flow rates).
struct PipeRoughness {
  float r = 0;
  float smoothLimit = 0;
};
PipeRoughness roughnessOf(float d, float Delta);

// The Darcy friction factor λ of one pipe at the Reynolds number Re, rounded to single precision:
// 64 / Re, Blasius or Altshul by the zone. A zero Re in the laminar zone is code 11; a negative
// base of the 0.25 power is code 5.
float frictionFactor(float Re, const PipeRoughness& roughness);
// The same for a pipe of diameter d and equivalent roughness Delta (m).
float frictionFactor(float Re, float d, float Delta);

// The values of a segment that no formula of the model can take, refused where they are used
// (code 5 with what was seen in the fault's detail: "pipe 2: the diameter -0.2 m is below 0"); a
// zero keeps the division by zero that it is (code 11). Each raises at the caller's mark, except
// that pipe j's roughness is refused at the mark of the relative roughness.
//   checkPipe: the length L(j) or the diameter d(j) below 0, the roughness Delta(j) below 0;
//   checkDiameterBehind: dz(i) of resistance i below 0;
//   checkLiquid: a kinematic viscosity or a density below 0 (no liquid has one).
void checkPipe(const datafiles::SegmentData& segment, int j);
void checkDiameterBehind(const datafiles::SegmentData& segment, int i);
void checkViscosity(const FluidProperties& fluid);
void checkDensity(const FluidProperties& fluid);

// The heads of the segment at the flow rate Q of one chain (m³/s, strictly positive), with the
// fluid's properties. Uses pipes 1 ... Ntr (entry velocity from pipe 1, exit velocity from pipe
// Ntr, reference diameter from pipe Nref) and resistances 1 ... M. Every divisor must be non-zero
// (Q, ν, ρ, each d, Delta and dz, the reference diameter), else code 11 (0/0 included); a pipe
// or resistance number beyond its table is code 9; a length, diameter, roughness, diameter behind
// a resistance, viscosity or density below 0 is code 5 (the checks above, at the statement that
// uses the value). No side effects.
SegmentHeads segmentHeads(const FluidProperties& fluid, const datafiles::SegmentData& segment,
                          float Q);

// The segment's model with what depends on its data and liquid alone worked out once: the areas,
// the pipes' roughness terms, the fourth powers of the ratios of the reference diameter to each
// pipe's and each resistance's (with its zeta), the elevation and pressure terms. heads(Q) is
// segmentHeads(fluid, segment, Q) to the bit: the same expressions in the same order, only their
// parts of the data taken from here. Where a check of the data fails or a divisor of the data is
// 0, nothing is prepared and heads(Q) is segmentHeads itself, whose faults are raised as they
// are. The fluid and the segment must outlive it and stay unchanged.
class PreparedSegment {
 public:
  PreparedSegment(const FluidProperties& fluid, const datafiles::SegmentData& segment);
  SegmentHeads heads(float Q) const;
  // Whether the constants are held (else heads(Q) calls segmentHeads).
  bool prepared() const { return prepared_; }

 private:
  static constexpr int kMostPipes = 10;
  static constexpr int kMostResistances = 20;
  struct Pipe {
    float d = 0, L = 0;
    PipeRoughness rough;
    long double area = 0;    // d² · π/4
    long double ratio4 = 0;  // (dRef / d)⁴
  };
  const FluidProperties* fluid_;
  const datafiles::SegmentData* segment_;
  bool prepared_ = false;
  int pipes_ = 0, resistances_ = 0;
  float omegaRef_ = 0;
  long double areaFirst_ = 0, areaLast_ = 0;
  Pipe pipe_[kMostPipes];
  long double local_[kMostResistances] = {};  // (dRef / dz)⁴ · zeta of each resistance
  long double twoG_ = 0, rise_ = 0, endHead_ = 0, startTerms_ = 0;
};

}  // namespace hydraulics

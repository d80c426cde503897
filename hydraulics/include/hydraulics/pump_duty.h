// What the pump draws at its duty point, and whether it cavitates: one pump or 1 ... 3 identical
// pumps in series or in parallel at a speed ratio; the hydraulic power ρ·g·Q·H, the shaft power
// where the maker's efficiency points give the efficiency, the energy per cubic metre pumped, and
// the NPSH available on the suction side against the NPSH that the maker's points require, with
// the margin. Efficiency and NPSH required are read off the maker's points as the head is (the
// line through them, or the fitted quadratic), each pump at its own flow rate. Pure arithmetic.
#pragma once

#include <optional>
#include <variant>

#include "hydraulics/pump.h"

namespace hydraulics {

// How identical pumps are laid together.
enum class PumpArrangement {
  kSeries,    // each carries the whole flow and adds its head
  kParallel,  // each carries its share of the flow at the whole head
};

// The pumps of a station as the maker's points describe one of them at its rated speed.
struct PumpSet {
  PumpCurve head;                         // H (m) against Q (l/s)
  std::optional<PumpCurve> efficiency;    // efficiency (%) against Q (l/s), optional
  std::optional<PumpCurve> npshRequired;  // NPSH required (m) against Q (l/s), optional
  int count = 1;                          // 1 ... 3 identical pumps
  PumpArrangement arrangement = PumpArrangement::kParallel;  // how more than one are laid
  double speed = 1;                                          // speed ratio n, above 0
};

// The head curve of the whole set: each pump at the speed ratio (atSpeed), then count of them in
// series or in parallel (inSeries, inParallel). A speed ratio that is not finite or not above 0
// is the error of the moved points.
PumpCurveResult setHead(const PumpSet& set);

// The duty of the set at the flow rate Q (l/s) against the head H (m) of the whole set.
struct PumpDuty {
  double Q = 0, H = 0;          // the set's flow rate (l/s) and head (m)
  double pumpQ = 0, pumpH = 0;  // each pump's
  bool withinPoints = true;     // pumpQ within each pump's points at the speed
  double hydraulicPower = 0;    // ρ·g·Q·H of the set, W
  // Each pump's efficiency at its flow (0 ... 1), read off the points at the speed (the same
  // efficiency at n·Q as at Q at the rated speed); empty without points, outside them, or where
  // the points give 0 % or less there.
  std::optional<double> efficiency;
  bool efficiencyWithinPoints = true;  // pumpQ within the efficiency points (when given)
  std::optional<double> shaftPower;    // hydraulic power / efficiency, W
  // Energy per cubic metre pumped, kWh/m³: the shaft power's where it is known, else the
  // hydraulic power's (the least any pump can draw); empty at Q = 0.
  std::optional<double> energyPerCubicMetre;
  bool energyFromShaft = false;
  // NPSH required of each pump at its flow (m), at the speed n²·NPSHr(Q / n) (the usual affinity
  // estimate of it); empty without points or outside them.
  std::optional<double> npshRequired;
  bool npshWithinPoints = true;  // pumpQ within the NPSH points (when given)
};

// The duty at (Q, H) of the set, for a liquid of density rho (kg/m³) and gravity g (m/s²).
// The speed ratio must be usable (setHead does not fail).
PumpDuty pumpDuty(const PumpSet& set, double rho, double g, double Q, double H);

// The suction side of the pumps: the static suction head (m of liquid: the level of the liquid
// drawn from above the pumps' axis, negative for a suction lift), the suction line's head loss at
// the flow it carries (m), the atmospheric pressure on the liquid's surface and the liquid's
// vapour pressure (kPa).
struct Suction {
  double staticHead = 0;
  double loss = 0;
  double atmosphericKPa = 101.325;
  double vapourKPa = 0;
};

// NPSH available (m): (p_atm − p_vapour) / (ρ·g) + static head − suction loss.
double npshAvailable(const Suction& suction, double rho, double g);

// NPSH available against required.
struct NpshCheck {
  double available = 0;
  std::optional<double> required;  // the duty's npshRequired
  std::optional<double> margin;    // available − required (m)
};
NpshCheck npshCheck(const Suction& suction, double rho, double g, const PumpDuty& duty);

}  // namespace hydraulics

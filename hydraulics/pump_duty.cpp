// The pump set's head, powers, energy and NPSH.
#include "hydraulics/pump_duty.h"

#include "hydraulics/pump_speed.h"

namespace hydraulics {

namespace {

// W·s per kWh; m³ per l; Pa per kPa.
constexpr double kJoulesPerKilowattHour = 3.6e6;
constexpr double kCubicMetresPerLitre = 1e-3;
constexpr double kPascalsPerKilopascal = 1e3;
constexpr double kPercent = 100;

bool within(const PumpCurve& curve, double Q) {
  const FlowRange d = curve.domain();
  return Q >= d.lo && Q <= d.hi;
}

}  // namespace

// The speed is applied to a single pump before the pumps are combined, so a speed atSpeed refuses
// comes back as its error and no combined curve is built.
PumpCurveResult setHead(const PumpSet& set) {
  PumpCurveResult moved = atSpeed(set.head, set.speed);
  if (const auto* error = std::get_if<PumpCurveError>(&moved)) return *error;
  const PumpCurve& one = std::get<PumpCurve>(moved);
  return set.arrangement == PumpArrangement::kSeries ? inSeries(one, set.count)
                                                     : inParallel(one, set.count);
}

// Q and H are the whole set's duty. The speed must be one atSpeed accepts, since std::get throws
// on the error that setHead would return.
PumpDuty pumpDuty(const PumpSet& set, double rho, double g, double Q, double H) {
  PumpDuty d;
  d.Q = Q;
  d.H = H;
  const int n = set.count < 1 ? 1 : set.count;
  // Two parallel pumps at 12 l/s and 50 m each carry 6 l/s at 50 m; in series each carries 12 l/s
  // at 25 m.
  d.pumpQ = set.arrangement == PumpArrangement::kParallel ? Q / n : Q;
  d.pumpH = set.arrangement == PumpArrangement::kSeries ? H / n : H;
  const PumpCurve one = std::get<PumpCurve>(atSpeed(set.head, set.speed));
  d.withinPoints = within(one, d.pumpQ);
  d.hydraulicPower = rho * g * Q * kCubicMetresPerLitre * H;

  if (set.efficiency) {
    const PumpCurve eta = std::get<PumpCurve>(flowsAtSpeed(*set.efficiency, set.speed));
    d.efficiencyWithinPoints = within(eta, d.pumpQ);
    const double value = eta.headAt(d.pumpQ) / kPercent;
    // Outside its points the line would only be extrapolated, and an efficiency of 0, as at no
    // flow, would divide by zero; both leave the shaft power empty.
    if (d.efficiencyWithinPoints && value > 0) {
      d.efficiency = value;
      d.shaftPower = d.hydraulicPower / value;
    }
  }
  if (Q > 0) {
    d.energyFromShaft = d.shaftPower.has_value();
    const double power = d.energyFromShaft ? *d.shaftPower : d.hydraulicPower;
    // W over m³/s gives J/m³: 5886 W at 12 l/s is 490500 J/m³, or 0.13625 kWh/m³.
    d.energyPerCubicMetre = power / (Q * kCubicMetresPerLitre) / kJoulesPerKilowattHour;
  }
  if (set.npshRequired) {
    const PumpCurve npsh = std::get<PumpCurve>(atSpeed(*set.npshRequired, set.speed));
    d.npshWithinPoints = within(npsh, d.pumpQ);
    if (d.npshWithinPoints) d.npshRequired = npsh.headAt(d.pumpQ);
  }
  return d;
}

double npshAvailable(const Suction& s, double rho, double g) {
  return (s.atmosphericKPa - s.vapourKPa) * kPascalsPerKilopascal / (rho * g) + s.staticHead -
         s.loss;
}

NpshCheck npshCheck(const Suction& suction, double rho, double g, const PumpDuty& duty) {
  NpshCheck c;
  c.available = npshAvailable(suction, rho, g);
  c.required = duty.npshRequired;
  // Without a required NPSH the margin stays empty; a negative one means too little is available.
  if (c.required) c.margin = c.available - *c.required;
  return c;
}

}  // namespace hydraulics

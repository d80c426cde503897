// Making the pump curve of a chart and reading a pump point file.
#include "pump_choice.h"

#include "datafiles/pump_point_file.h"

namespace curveplot {

namespace {

// Six significant digits without trailing zeros: 4.0 gives "4", where std::to_string would give
// "4.000000". Flow rates that differ only beyond the sixth digit read the same.
std::string plain(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// The fault decides which fields of e are read: index for a single point, needed and given for a
// count, Q for equal flow rates.
std::string errorText(const hydraulics::PumpCurveError& e) {
  switch (e.fault) {
    case hydraulics::PumpCurveFault::kNotFinite:
      return "point " + std::to_string(e.index + 1) + " is not a finite number";
    // The index counts from 0 and the message from 1, so index 0 reads "point 1".
    case hydraulics::PumpCurveFault::kOutOfRange:
      return "point " + std::to_string(e.index + 1) +
             " lies beyond the programs' reals (±1.2E-38 ... ±3.4E+38, or 0)";
    case hydraulics::PumpCurveFault::kFitNotComputable:
      return "the fitted quadratic cannot be computed from these points: their flow rates lie too "
             "far apart against the differences between them; use the line through the points";
    case hydraulics::PumpCurveFault::kTooFewPoints:
      // The number needed tells the two curves apart: with 3 needed and 2 given the text names the
      // fitted quadratic. This holds only while the line through the points needs a number other
      // than 3.
      return std::string(e.needed == 3 ? "the fitted quadratic" : "the pump curve") +
             " needs at least " + std::to_string(e.needed) + " points, " + std::to_string(e.given) +
             (e.given == 1 ? " was" : " were") + " given";
    case hydraulics::PumpCurveFault::kEqualFlowRates:
      return "two points have the same flow rate " + plain(e.Q) + " l/s";
  }
  return "the pump points are not usable";
}

}  // namespace

std::variant<hydraulics::PumpCurve, std::string> makePumpCurve(const PumpChoice& choice) {
  const hydraulics::PumpCurveResult made = choice.kind == hydraulics::PumpCurveKind::kQuadratic
                                               ? hydraulics::fittedQuadratic(choice.points)
                                               : hydraulics::lineThroughPoints(choice.points);
  // Leaving here on an error guarantees that the std::get below finds a curve and does not throw.
  if (const auto* e = std::get_if<hydraulics::PumpCurveError>(&made)) return errorText(*e);
  const hydraulics::PumpCurve& one = std::get<hydraulics::PumpCurve>(made);
  // The pumps are joined only after the curve of one pump stands; count plays no part for kSingle.
  switch (choice.join) {
    case PumpJoin::kSeries:
      return hydraulics::inSeries(one, choice.count);
    case PumpJoin::kParallel:
      return hydraulics::inParallel(one, choice.count);
    case PumpJoin::kSingle:
      break;
  }
  return one;
}

std::variant<std::vector<hydraulics::FlowHead>, std::string> readPumpFile(
    const std::string& file, console::FileIdentity* opened) {
  auto read = datafiles::readPumpPointFile(file);
  // On failure the reader's message is passed on as it is and *opened keeps its old value.
  if (auto* why = std::get_if<std::string>(&read)) return std::move(*why);
  const datafiles::PumpPointFile& f = std::get<datafiles::PumpPointFile>(read);
  if (opened != nullptr) *opened = f.identity;
  std::vector<hydraulics::FlowHead> points;
  points.reserve(f.points.size());
  // The points keep the order of the file; nothing is sorted here.
  for (const datafiles::PumpPoint& p : f.points) points.push_back({p.Q, p.H});
  return points;
}

}  // namespace curveplot

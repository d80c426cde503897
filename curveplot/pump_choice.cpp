// Making the pump curve of a chart and reading a pump point file.
#include "pump_choice.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "hydraulics/pump_points.h"

namespace curveplot {

namespace {

constexpr std::uintmax_t kLargestPumpFile = 1 << 20;

std::string plain(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string errorText(const hydraulics::PumpCurveError& e) {
  switch (e.fault) {
    case hydraulics::PumpCurveFault::kNotFinite:
      return "point " + std::to_string(e.index + 1) + " is not a finite number";
    case hydraulics::PumpCurveFault::kTooFewPoints:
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
  if (const auto* e = std::get_if<hydraulics::PumpCurveError>(&made)) return errorText(*e);
  const hydraulics::PumpCurve& one = std::get<hydraulics::PumpCurve>(made);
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

std::variant<std::vector<hydraulics::FlowHead>, std::string> readPumpFile(const std::string& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return file + ": cannot be opened: " + std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return file + ": not a regular file";
  if (static_cast<std::uintmax_t>(st.st_size) > kLargestPumpFile)
    return file + ": larger than 1 MiB, not a pump point file";
  std::ifstream in(file, std::ios::binary);
  if (!in) return file + ": cannot be opened: " + std::strerror(errno);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return file + ": cannot be read";
  hydraulics::PumpPointsResult points = hydraulics::readPumpPoints(text);
  if (const auto* e = std::get_if<hydraulics::PumpPointsError>(&points))
    return file + ": " + e->message;
  return std::get<std::vector<hydraulics::FlowHead>>(std::move(points));
}

}  // namespace curveplot

// The pump set of a description: the points from the [pump] table or the pump point file, the
// curves made of them.
#include "duty_pump.h"

#include <cstdio>

namespace pipeline {

namespace {

// Prints with %g, so at most six significant digits and no trailing zeros: 12.50 gives "12.5",
// 1234567 gives "1.23457e+06". The text serves an error message, not further calculation.
std::string plain(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}

// Why the model cannot make a curve of the points, for `what` ("the head curve").
std::string curveError(const hydraulics::PumpCurveError& e, const std::string& what) {
  // The model counts points from 0 and the messages from 1, so index 0 is named "point 1". The
  // switch has no default: a fault without a case here falls through to the general message after
  // it.
  switch (e.fault) {
    case hydraulics::PumpCurveFault::kNotFinite:
      return what + ": point " + std::to_string(e.index + 1) + " is not a finite number";
    case hydraulics::PumpCurveFault::kOutOfRange:
      return what + ": point " + std::to_string(e.index + 1) +
             " lies beyond the programs' reals (±1.2E-38 ... ±3.4E+38, or 0)";
    case hydraulics::PumpCurveFault::kFitNotComputable:
      return what +
             ": the fitted quadratic cannot be computed from these points (their flow rates lie "
             "too far apart against the differences between them); use fit = \"points\"";
    case hydraulics::PumpCurveFault::kTooFewPoints:
      // The number of points needed tells which curve was asked for: 3 means the fitted quadratic,
      // otherwise the text speaks of the line.
      return what + ": " + std::to_string(e.given) + (e.given == 1 ? " point" : " points") +
             " give it, " + (e.needed == 3 ? "the fitted quadratic" : "the line") +
             " needs at least " + std::to_string(e.needed);
    case hydraulics::PumpCurveFault::kEqualFlowRates:
      return what + ": two points have the same flow rate " + plain(e.Q) + " l/s";
  }
  return what + ": the points are not usable";
}

hydraulics::PumpCurveResult made(const std::vector<hydraulics::FlowHead>& points, bool quadratic) {
  return quadratic ? hydraulics::fittedQuadratic(points) : hydraulics::lineThroughPoints(points);
}

// The curve of one column of the points (the head, the efficiency, the NPSH required): the points
// that give it; none where no point does. `where` names the source in an error.
std::variant<std::optional<hydraulics::PumpCurve>, std::string> columnCurve(
    const std::vector<datafiles::PumpPoint>& points, bool quadratic,
    std::optional<double> datafiles::PumpPoint::*column, const std::string& what) {
  // Points without a value in this column are left out, so the curves of one pump can rest on
  // different points. With three points and an efficiency at two of them, the head gets three and
  // the efficiency two, too few for a quadratic.
  std::vector<hydraulics::FlowHead> given;
  for (const datafiles::PumpPoint& p : points)
    if (column == nullptr) {
      // A null member pointer stands for the head, which a point holds as a plain number, so no
      // point is skipped.
      given.push_back({p.Q, p.H});
    } else if (p.*column) {
      given.push_back({p.Q, *(p.*column)});
    }
  // An empty column is no error, since the maker may give no efficiency or NPSH. A single value is
  // passed on, and the model decides whether it is enough.
  if (given.empty()) return std::optional<hydraulics::PumpCurve>{};
  hydraulics::PumpCurveResult r = made(given, quadratic);
  if (const auto* e = std::get_if<hydraulics::PumpCurveError>(&r)) return curveError(*e, what);
  return std::optional<hydraulics::PumpCurve>(std::get<hydraulics::PumpCurve>(std::move(r)));
}

std::string tablePlace(const Description& d, int line) {
  return d.fileName + ":" + std::to_string(line) + ":1: ";
}

}  // namespace

std::variant<std::optional<DutyPump>, std::string> dutyPump(
    const Description& description, const std::optional<std::string>& pumpFile) {
  const std::optional<PumpTable>& table = description.duty.pump;
  // Past this line at least one source exists, which is why the branch without a file uses the
  // table unchecked.
  if (!table && !pumpFile) return std::optional<DutyPump>{};

  std::vector<datafiles::PumpPoint> points;
  std::string source;
  std::string place;  // how an error of the points begins
  std::vector<std::string> notes;
  if (pumpFile) {
    auto read = datafiles::readPumpPointFile(*pumpFile);
    // The file reader's message goes out as it is, without the prefix kept in `place`.
    if (auto* why = std::get_if<std::string>(&read)) return std::move(*why);
    points = std::get<datafiles::PumpPointFile>(std::move(read)).points;
    source = *pumpFile + " (--pump)";
    place = *pumpFile + ": ";
    // The file replaces the table's points alone; its fit, count, arrangement and speed still
    // apply below. The note is added when there were table points to set aside.
    if (table && !table->points.empty())
      notes.push_back("the pump's points are those of " + *pumpFile +
                      " (--pump), not those of [pump] (line " + std::to_string(table->line) + ")");
  } else {
    if (table->points.empty())
      return tablePlace(description, table->line) +
             "pump: no points: give 'flow' and 'head' (or 'points'), or name a pump point file "
             "with --pump FILE";
    for (const PumpPointValue& p : table->points) {
      datafiles::PumpPoint point(p.flow.value, p.head.value);
      if (p.efficiency) point.efficiency = p.efficiency->value;
      if (p.npshRequired) point.npshRequired = p.npshRequired->value;
      points.push_back(point);
    }
    source = "[pump] (line " + std::to_string(table->line) + ")";
    place = tablePlace(description, table->line) + "pump: ";
  }
  // Without a table there is no fit to read, so the file's points get the line.
  const bool quadratic = table && table->fit == PumpFit::kQuadratic;

  // The head is tried before the efficiency and the NPSH, and the first failure is returned.
  auto head = columnCurve(points, quadratic, nullptr, "the head curve");
  if (auto* why = std::get_if<std::string>(&head)) return place + *why;
  auto eta =
      columnCurve(points, quadratic, &datafiles::PumpPoint::efficiency, "the efficiency curve");
  if (auto* why = std::get_if<std::string>(&eta)) return place + *why;
  auto npsh = columnCurve(points, quadratic, &datafiles::PumpPoint::npshRequired, "the NPSH curve");
  if (auto* why = std::get_if<std::string>(&npsh)) return place + *why;

  // The head is dereferenced unchecked, which relies on `points` not being empty; efficiency and
  // NPSH stay optional. The initialisers follow the field order of DutyPump, and `points` may be
  // moved here because the curves are already made.
  DutyPump pump{hydraulics::PumpSet{*std::get<std::optional<hydraulics::PumpCurve>>(head),
                                    std::get<std::optional<hydraulics::PumpCurve>>(eta),
                                    std::get<std::optional<hydraulics::PumpCurve>>(npsh)},
                std::move(points),
                std::move(source),
                table ? table->name : "",
                quadratic,
                std::nullopt,
                false,
                std::move(notes)};
  // Without a table the set keeps the model's defaults for count, arrangement and speed.
  if (table) {
    pump.set.count = table->count;
    pump.set.arrangement = table->arrangement == PumpLayout::kSeries
                               ? hydraulics::PumpArrangement::kSeries
                               : hydraulics::PumpArrangement::kParallel;
    if (table->speed) {
      pump.set.speed = table->speed->value;
      pump.speedGiven = true;
    }
    // The speed ratio in the set is left alone here; this flow is passed on for the later search.
    if (table->speedForFlow) pump.speedForFlow = table->speedForFlow->value;
  }
  return std::optional<DutyPump>(std::move(pump));
}

hydraulics::PumpCurve setCurve(const hydraulics::PumpSet& set) {
  // An error from setHead would make std::get throw std::bad_variant_access, so the set must be
  // one whose curve can be made.
  return std::get<hydraulics::PumpCurve>(hydraulics::setHead(set));
}

}  // namespace pipeline

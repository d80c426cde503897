// The pump of a chart as the user chose it: the maker's points (typed or read from a text file),
// the kind of curve through them, and the number of identical pumps in series or in parallel; and
// the pump head curve made from that choice with the model of hydraulics/pump.h.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "hydraulics/pump.h"
#include "records/whole_file.h"

namespace curveplot {

enum class PumpJoin {
  kSingle,    // one pump
  kSeries,    // identical pumps in series: heads add at equal flow
  kParallel,  // identical pumps in parallel: flows add at equal head
};

struct PumpChoice {
  std::vector<hydraulics::FlowHead> points;  // the maker's points, in the order given
  hydraulics::PumpCurveKind kind = hydraulics::PumpCurveKind::kPoints;
  int count = 1;  // 1, 2 or 3 pumps
  PumpJoin join = PumpJoin::kSingle;
  std::string source;  // the pump point file as named, or "" for typed points
};

// The pump head curve of the choice: the line through the points or the fitted quadratic, then
// count pumps in series or in parallel (a count of 1, or kSingle, leaves the single pump).
// Otherwise the error in plain English ("the fit needs at least 3 points, 2 were given").
std::variant<hydraulics::PumpCurve, std::string> makePumpCurve(const PumpChoice& choice);

// The points of a pump point file (see datafiles/pump_point_file.h for its form), or the error in
// plain English naming the file and the line ("pump.txt: line 3: 'abc' is not a number",
// "pump.txt: cannot be opened: No such file or directory"). A file that is not a regular file, or
// larger than 1 MiB, is refused at once. The file is opened once; when opened is given, it
// receives the identity of the file read.
std::variant<std::vector<hydraulics::FlowHead>, std::string> readPumpFile(
    const std::string& file, console::FileIdentity* opened = nullptr);

}  // namespace curveplot

// The pumps of a description as the model takes them: the maker's points of the [pump] table, or
// of the pump point file that --pump names, made into the head curve (the line through the points
// or the fitted quadratic, by the functions curveplot uses), the efficiency and NPSH curves where
// the points give them, the count, the arrangement and the speed ratio.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "datafiles/pump_point_file.h"
#include "description.h"
#include "hydraulics/pump_duty.h"

namespace pipeline {

struct DutyPump {
  hydraulics::PumpSet set;  // at the speed ratio given (1 where it is to be found for a flow)
  std::vector<datafiles::PumpPoint> points;  // the maker's points of one pump, as given
  std::string source;  // where the points come from: "[pump] (line 40)", "pump.txt (--pump)"
  std::string name;    // the [pump] table's name, or ""
  bool quadratic = false;
  std::optional<double> speedForFlow;  // l/s: the speed ratio is to be found for this flow
  bool speedGiven = false;             // the [pump] table gives the speed ratio
  std::vector<std::string> notes;      // what the user should know of the points' source
};

// The pumps of the description, with the points of `pumpFile` (read through the pump point file's
// one reader) in place of the [pump] table's where it is given; without a [pump] table, the file's
// points make one pump at its rated speed, the line through its points. nullopt where there is
// neither. Why they cannot be made, in one line that names the place ("calc.toml:40:1: pump: ...",
// "pump.txt: line 3: ..."): a [pump] table without points and no --pump, a file that cannot be
// read, points too few or a fit that cannot be computed, efficiency or NPSH values at too few
// points for their curve.
std::variant<std::optional<DutyPump>, std::string> dutyPump(
    const Description& description, const std::optional<std::string>& pumpFile);

// The head curve of the whole set at its speed ratio (setHead, which cannot fail for a DutyPump).
hydraulics::PumpCurve setCurve(const hydraulics::PumpSet& set);

}  // namespace pipeline

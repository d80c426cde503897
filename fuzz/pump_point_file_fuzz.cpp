// Fuzz target of the reader of the pump point file (curveplot --pump, the dialogue's point file,
// pipeline --pump): any file gives either at least 2 points, every value one that the programs'
// reals hold, every efficiency within 0 ... 100 % and every NPSH required 0 or above, no flow rate
// twice, and the efficiency and NPSH columns alike on every point (a point that has one where
// another has none was written '-'), which the writer's text gives back exactly; or one line of
// what is wrong, naming the file. Nothing else: no crash, no hang on any bytes.
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <set>

#include "datafiles/pump_point_file.h"
#include "memory_file.h"

namespace {

bool drawable(double v) { return std::isfinite(v) && std::abs(v) <= FLT_MAX; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& name = fuzzing::inputFile().holding(data, size);
  const auto read = datafiles::readPumpPointFile(name);
  if (const auto* why = std::get_if<std::string>(&read)) {
    if (why->rfind(name + ": ", 0) != 0) std::abort();  // every message names the file
    if (why->find('\n') != std::string::npos) std::abort();
    return 0;
  }
  const std::vector<datafiles::PumpPoint>& points = std::get<datafiles::PumpPointFile>(read).points;
  if (points.size() < 2) std::abort();
  std::set<double> flows;
  for (const datafiles::PumpPoint& p : points) {
    if (!drawable(p.Q) || !drawable(p.H)) std::abort();
    if ((p.Q != 0 && std::abs(p.Q) < FLT_MIN) || (p.H != 0 && std::abs(p.H) < FLT_MIN))
      std::abort();
    if (!flows.insert(p.Q).second) std::abort();
    if (p.efficiency && !(*p.efficiency >= 0 && *p.efficiency <= 100)) std::abort();
    if (p.npshRequired && !(*p.npshRequired >= 0)) std::abort();
  }
  const datafiles::PumpPointsResult again =
      datafiles::parsePumpPoints(datafiles::pumpPointText(points));
  const auto* back = std::get_if<std::vector<datafiles::PumpPoint>>(&again);
  if (back == nullptr || *back != points) std::abort();
  return 0;
}

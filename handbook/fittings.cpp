// Fittings combined into local resistances.
#include "handbook/fittings.h"

#include <cstdio>

#include "numbers/fault.h"

namespace handbook {

namespace {

std::string countText(long double count) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0Lf", count);
  return buffer;
}

}  // namespace

std::vector<FittingResistance> fittingResistances(const std::vector<FittingUse>& uses,
                                                  const NamedTable& table) {
  struct Group {
    const NamedValue* kind;
    float diameter;
    long double count;
    FittingResistance resistance;
  };
  std::vector<Group> groups;
  for (const FittingUse& use : uses) {
    const NamedValue& kind = table.find(use.kind);
    const float diameter = numbers::toReal(use.diameter.value);
    Group* group = nullptr;
    for (Group& g : groups)
      if (g.kind == &kind && g.diameter == diameter) group = &g;
    if (group == nullptr) {
      groups.push_back({&kind, diameter, 0, {}});
      group = &groups.back();
      group->resistance.diameter = use.diameter;
      group->resistance.line = use.line;
      group->resistance.column = use.column;
    }
    group->count += use.count;
  }
  std::vector<FittingResistance> out;
  for (Group& g : groups) {
    FittingResistance& r = g.resistance;
    r.zeta = answerOf(g.count * g.kind->value);
    r.shown = (g.count == 1 ? "" : countText(g.count) + " \xC3\x97 ") + g.kind->name + " at " +
              r.diameter.text + " mm: \xCE\xB6 = " + r.zeta.text;
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace handbook

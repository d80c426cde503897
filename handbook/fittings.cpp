// Fittings combined into local resistances.
#include "handbook/fittings.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "numbers/fault.h"

namespace handbook {

namespace {

std::string countText(long double count) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0Lf", count);
  return buffer;
}

// Crane TP-410: fT of clean commercial steel pipe in full turbulence by nominal size (mm).
constexpr std::array<std::pair<long double, long double>, 19> kFrictionFactors{{
    {15, 0.027L},  {20, 0.025L},  {25, 0.023L},  {32, 0.022L},  {40, 0.021L},
    {50, 0.019L},  {65, 0.018L},  {80, 0.018L},  {100, 0.017L}, {125, 0.016L},
    {150, 0.015L}, {200, 0.014L}, {250, 0.014L}, {300, 0.013L}, {350, 0.013L},
    {400, 0.013L}, {450, 0.012L}, {500, 0.012L}, {600, 0.012L},
}};

// fT as text: "0.015".
std::string factorText(long double f) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3Lf", f);
  return buffer;
}

}  // namespace

long double frictionFactorOfSize(long double millimetres) {
  // The logarithm below needs a size above 0; any other, NaN included, takes the factor of the
  // smallest size.
  if (!(millimetres > 0)) return kFrictionFactors.front().second;
  const auto* nearest = &kFrictionFactors.front();
  for (const auto& size : kFrictionFactors) {
    // Nearness is by ratio: 90 mm lies 0.118 from 80 and 0.105 from 100, so it takes 0.017. On a
    // tie the smaller size stays, and sizes beyond either end take the factor at that end.
    if (std::fabs(std::log(millimetres / size.first)) <
        std::fabs(std::log(millimetres / nearest->first)))
      nearest = &size;
  }
  return nearest->second;
}

std::vector<FittingResistance> fittingResistances(const std::vector<FittingUse>& uses,
                                                  const NamedTable& table) {
  // One group collects the uses of the same kind at the same diameter. Kinds are compared by
  // address, so `table` must outlive the groups.
  struct Group {
    const NamedValue* kind;
    float diameter;
    long double count;
    FittingResistance resistance;
  };
  std::vector<Group> groups;
  for (const FittingUse& use : uses) {
    const NamedValue& kind = table.find(use.kind);
    // Compared as the single-precision value that is stored, so diameters written differently but
    // stored alike fall together.
    const float diameter = numbers::toReal(use.diameter.value);
    Group* group = nullptr;
    for (Group& g : groups)
      if (g.kind == &kind && g.diameter == diameter) group = &g;
    if (group == nullptr) {
      groups.push_back({&kind, diameter, 0, {}});
      // Taken after push_back, which may move the groups; the pointer serves for this use only.
      group = &groups.back();
      // The first use gives the group its diameter and its place in the description, and groups
      // keep the order in which they first appear.
      group->resistance.diameter = use.diameter;
      group->resistance.line = use.line;
      group->resistance.column = use.column;
    }
    group->count += use.count;
  }
  std::vector<FittingResistance> out;
  for (Group& g : groups) {
    FittingResistance& r = g.resistance;
    std::string rule;
    long double zeta = g.kind->value;
    if (g.kind->multiple) {
      const long double fT = frictionFactorOfSize(r.diameter.value);
      // The table value is a multiple of fT here: 30 at 150 mm gives 30 * 0.015 = 0.45.
      zeta = g.kind->value * fT;
      rule = " (" + g.kind->text + " fT, fT = " + factorText(fT) + ")";
    }
    // The product is rounded once, after the count is applied: two of 0.45 give 0.9. A result
    // beyond single precision leaves as a LookupError from answerOf.
    r.zeta = answerOf(g.count * zeta);
    // The count is left out when it is 1. The escaped bytes are × and ζ in UTF-8.
    r.shown = (g.count == 1 ? "" : countText(g.count) + " \xC3\x97 ") + g.kind->name + " at " +
              r.diameter.text + " mm: \xCE\xB6 = " + r.zeta.text + rule;
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace handbook

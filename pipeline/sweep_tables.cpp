// The tables of a sweep.
#include "sweep_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace pipeline {

namespace {

// The digits of the single run's tables: flows and heads to four decimals, velocities to three,
// powers to ten watts; a cost to the hundredth, a volume to the litre.
constexpr int kFlow = 4;
constexpr int kHead = 4;
constexpr int kVelocity = 3;
constexpr int kPower = 2;
constexpr int kCost = 2;
constexpr int kVolume = 3;

// The false flag marks a column of numbers: printTables pads such cells on the left, so the digits
// line up at the right edge.
TableColumn number(std::string name, std::string unit = "") {
  return {std::move(name), std::move(unit), false};
}
TableColumn words(std::string name) { return {std::move(name), "", true}; }

// Both limits have to be given before the table gets a head margin column; either one alone, or no
// [require] at all, gives false.
bool hasMargin(const SweepPlan& plan) {
  const auto& r = plan.description().duty.require;
  return r && r->headMarginMin && r->flowMin;
}

// Joins the failed checks with "; ". A failed check with a value gives its shortfall, as in
// "flow_min by 9.1863 l/s"; one without a value gives "head_margin_min not known", since there is
// no shortfall to print.
std::string failures(const VariantRow& row) {
  std::string out;
  for (const RequirementCheck& c : row.checks) {
    if (c.holds) continue;
    out += out.empty() ? "" : "; ";
    out +=
        c.value ? c.name + " by " + decimals(c.by, c.digits) + " " + c.unit : c.name + " not known";
  }
  return out;
}

// The stop is tested first because a stopped row that does not meet the requirements would
// otherwise read "fail: " as if it had run. "stops (below)" points to the reason that
// variantsTable puts in the notes under the table; with `everything` the reason has its own
// column, so the plain word is enough.
std::string verdict(const VariantRow& row, bool everything) {
  if (!row.stop.empty()) return everything ? "stops" : "stops (below)";
  if (row.meets) return "hold";
  return "fail: " + failures(row);
}

// How near a variant that ran comes to meeting the requirements: the requirements it fails, then
// those of them whose value is not known, then the sum of the other shortfalls, each as a part of
// its limit.
std::tuple<std::size_t, std::size_t, double> nearness(const VariantRow& row) {
  std::size_t failed = 0;
  std::size_t unknown = 0;
  double part = 0;
  for (const RequirementCheck& c : row.checks) {
    if (c.holds) continue;
    ++failed;
    // An unknown value has no shortfall to add. It is counted apart, so that between two variants
    // failing equally many requirements the one with fewer unknowns ranks nearer, whatever the
    // shortfalls.
    if (!c.value) {
      ++unknown;
      continue;
    }
    // The limit is held as text, so it is read back as a number. Dividing by it lets shortfalls in
    // different units be added: 9.1863 l/s below 40 counts as about 0.23. A limit of 0 divides by
    // 1 instead, which leaves the shortfall as it is.
    const double limit = std::abs(std::strtod(c.limit.c_str(), nullptr));
    part += c.by / (limit > 0 ? limit : 1);
  }
  // Tuples compare from left to right, so this order is the ranking itself: a smaller tuple is a
  // nearer variant.
  return {failed, unknown, part};
}

}  // namespace

// The result points into `rows`, which must outlive it and not be resized meanwhile. The stable
// sort keeps rows of equal cost in the order they came in, so they follow their numbers when
// `rows` does.
std::vector<const VariantRow*> cheapestFirst(const std::vector<VariantRow>& rows) {
  std::vector<const VariantRow*> sorted;
  sorted.reserve(rows.size());
  for (const VariantRow& r : rows) sorted.push_back(&r);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const VariantRow* a, const VariantRow* b) { return a->cost < b->cost; });
  return sorted;
}

// Takes the rows in the order given, so they are the cheapest only if `sorted` comes from
// cheapestFirst. Fewer than `most` may come back, and a `most` of 0 gives none.
std::vector<const VariantRow*> bestOf(const std::vector<const VariantRow*>& sorted,
                                      std::size_t most) {
  std::vector<const VariantRow*> best;
  for (const VariantRow* r : sorted) {
    if (best.size() >= most) break;
    if (r->meets) best.push_back(r);
  }
  return best;
}

// Variants are numbered from 1 but picks() counts from 0, hence the subtraction; `number` must be
// at least 1, or the unsigned value wraps. The k-th pick belongs to the k-th key.
std::string variantName(const SweepPlan& plan, std::uint64_t number) {
  const std::vector<Pick> picks = plan.picks(number - 1);
  std::string text = "variant " + std::to_string(number) + " (";
  for (std::size_t k = 0; k < picks.size(); ++k) {
    const VaryKey& key = plan.keys()[k];
    text += (k == 0 ? "" : ", ") + key.key + " = " + key.values[picks[k].value].shown;
  }
  return text + ")";
}

Table keysTable(const SweepPlan& plan) {
  Table t;
  t.id = "vary";
  t.title = "The values that vary";
  t.columns = {words("key"), words("values"), words("unit"), words("cost per metre")};
  for (const VaryKey& k : plan.keys()) {
    std::string values, costs;
    for (const VaryValue& v : k.values) {
      values += (values.empty() ? "" : ", ") + v.shown;
      // A value without a cost is skipped, so this list can be shorter than the list of values.
      if (v.costPerMetre) costs += (costs.empty() ? "" : ", ") + decimals(*v.costPerMetre, kCost);
    }
    t.rows.push_back({k.key, values, k.unit, costs});
  }
  t.notes.push_back(std::to_string(plan.count()) + " variants, every combination of the values, " +
                    "counted with the last key fastest. " +
                    (plan.costed() ? "A variant's cost is each varying diameter's cost per metre "
                                     "times its pipe's length."
                                   : "A variant's cost is the inside volume of its pipes (m³)."));
  return t;
}

Table variantsTable(const SweepPlan& plan, const std::vector<VariantRow>& all,
                    const std::vector<const VariantRow*>& shown, const std::string& title,
                    const std::vector<std::string>& notes, bool everything) {
  const bool require = plan.description().duty.require.has_value();
  const bool margin = hasMargin(plan);
  Table t;
  t.id = "variants";
  t.title = title;
  // Cells are matched to columns by position alone, so the row loop below has to push its cells in
  // this same order and under the same conditions (`margin`, `require`, `everything`). A column
  // added here needs its cell there.
  t.columns.push_back(number("variant"));
  for (const VaryKey& k : plan.keys()) t.columns.push_back({k.key, k.unit, !k.numbers});
  t.columns.push_back(plan.costed() ? number("cost") : number("pipe volume", "m³"));
  for (TableColumn c : {number("Q", "l/s"), number("H", "m"), number("highest velocity", "m/s"),
                        words("where"), number("lowest velocity", "m/s"), words("where"),
                        number("hydraulic power", "kW"), number("shaft power", "kW")})
    t.columns.push_back(std::move(c));
  if (margin) t.columns.push_back(number("head margin", "m"));
  if (require) t.columns.push_back(words("requirements"));
  if (everything) {
    t.columns.push_back(words("stop"));
    t.columns.push_back(words("notes"));
  }

  for (const VariantRow* r : shown) {
    std::vector<std::string> row{std::to_string(r->number)};
    const std::vector<Pick> picks = plan.picks(r->number - 1);
    for (std::size_t k = 0; k < picks.size(); ++k)
      row.push_back(plan.keys()[k].values[picks[k].value].shown);
    row.push_back(decimals(r->cost, plan.costed() ? kCost : kVolume));
    if (r->duty) {
      row.push_back(decimals(r->duty->Q, kFlow));
      row.push_back(decimals(r->duty->H, kHead));
    } else {
      // Blank cells hold the places of the missing values, so that the cells after them stay under
      // their own heads.
      row.insert(row.end(), 2, "");
    }
    if (r->velocities) {
      row.push_back(decimals(r->velocities->highest, kVelocity));
      row.push_back(placeName(plan.network(), r->velocities->highestAt));
      row.push_back(decimals(r->velocities->lowest, kVelocity));
      row.push_back(placeName(plan.network(), r->velocities->lowestAt));
    } else {
      row.insert(row.end(), 4, "");
    }
    // Divided by 1000 to go from watts to the kW of the column's head.
    row.push_back(r->hydraulicPower ? decimals(*r->hydraulicPower / 1000, kPower) : "");
    row.push_back(r->shaftPower ? decimals(*r->shaftPower / 1000, kPower) : "");
    if (margin) {
      // Stays blank when the row has no such check or its value is not known.
      std::string cell;
      for (const RequirementCheck& c : r->checks)
        if (c.name == "head_margin_min" && c.value) cell = decimals(*c.value, c.digits);
      row.push_back(cell);
    }
    if (require) row.push_back(verdict(*r, everything));
    if (everything) {
      row.push_back(r->stop);
      std::string joined;
      for (const std::string& n : r->notes) joined += (joined.empty() ? "" : " ") + n;
      if (r->duty && !r->onModel) joined = "the duty point is the pipeline curve's. " + joined;
      row.push_back(joined);
    }
    t.rows.push_back(std::move(row));
  }

  std::size_t meet = 0, stop = 0;
  // Counted over `all`, not `shown`, so the summary covers the whole sweep even when the table
  // lists only the best few.
  for (const VariantRow& r : all) {
    meet += r.meets ? 1 : 0;
    stop += r.stop.empty() ? 0 : 1;
  }
  // `ran - meet` below relies on a stopped row never having `meets` set; the counts are unsigned.
  // With 9 variants that all stop, `ran` is 0 and the line reads 0 meet, 0 do not, 9 stop.
  const std::size_t ran = all.size() - stop;
  std::string summary =
      std::to_string(all.size()) + (all.size() == 1 ? " variant: " : " variants: ");
  if (require)
    summary += std::to_string(meet) + " meet the requirements, " + std::to_string(ran - meet) +
               " do not, " + std::to_string(stop) + (stop == 1 ? " stops." : " stop.");
  else
    summary += std::to_string(ran) + " have a duty point, " + std::to_string(stop) +
               (stop == 1 ? " stops." : " stop.");
  t.notes.push_back(summary);
  if (!everything) {
    for (const VariantRow* r : shown) {
      if (!r->stop.empty())
        t.notes.push_back("Variant " + std::to_string(r->number) + " stops: " + r->stop);
      if (r->duty && !r->onModel)
        t.notes.push_back("Variant " + std::to_string(r->number) +
                          ": the duty point is the pipeline curve's, the model cannot be used.");
      for (const std::string& n : r->notes)
        t.notes.push_back("Variant " + std::to_string(r->number) + ": " + n);
    }
  }
  for (const std::string& n : notes) t.notes.push_back(n);
  return t;
}

std::vector<std::string> nearestMisses(const SweepPlan& plan, const std::vector<VariantRow>& rows) {
  if (!plan.description().duty.require) return {};
  const VariantRow* nearest = nullptr;
  // This starting value is not compared with anything: the first row that ran is taken because
  // `nearest` is still null.
  std::tuple<std::size_t, std::size_t, double> best{0, 0, 0};
  for (const VariantRow& r : rows) {
    if (r.meets) return {};
    if (!r.stop.empty()) continue;
    const auto n = nearness(r);
    // Equal nearness goes to the cheaper variant, and equal cost as well to the one that comes
    // first in `rows`.
    if (!nearest || n < best || (n == best && r.cost < nearest->cost)) {
      nearest = &r;
      best = n;
    }
  }
  std::vector<std::string> out{"No variant meets the requirements."};
  if (!nearest) {
    out.back() += " Every variant stops.";
    return out;
  }
  std::string failed;
  for (const RequirementCheck& c : nearest->checks)
    if (!c.holds) failed += (failed.empty() ? "" : "; ") + failureText(c);
  out.push_back("The nearest is " + variantName(plan, nearest->number) + ": it fails " +
                (std::get<0>(best) == 1 ? "only " : "") + failed + ".");
  // Each requirement's best value among the variants that ran.
  const std::vector<RequirementCheck>& checks = nearest->checks;
  // Checks are compared by their index, which relies on every row listing its requirements in the
  // same order. Rows that stopped, have no k-th check or have no value for it are passed over.
  for (std::size_t k = 0; k < checks.size(); ++k) {
    const VariantRow* bestRow = nullptr;
    for (const VariantRow& r : rows) {
      if (!r.stop.empty() || k >= r.checks.size() || !r.checks[k].value) continue;
      if (!bestRow || r.checks[k].by < bestRow->checks[k].by) bestRow = &r;
    }
    // No variant has a value for this requirement, so no sentence is written about it.
    if (!bestRow) continue;
    const RequirementCheck& c = bestRow->checks[k];
    // A requirement can hold in some variant though no variant meets them all, hence the two
    // wordings. For a flow_min of 40 and a best flow of 30.8137 l/s the sentence ends "9.1863 l/s
    // below 40."; velocity_max is worded as an upper limit.
    out.push_back(c.name + (c.holds ? " holds" : " comes nearest") + " in variant " +
                  std::to_string(bestRow->number) + ": " + shownValue(c) +
                  (c.holds ? ""
                           : ", " + decimals(c.by, c.digits) + " " + c.unit +
                                 (c.name == "velocity_max" ? " above " : " below ") + c.limit) +
                  ".");
  }
  return out;
}

}  // namespace pipeline

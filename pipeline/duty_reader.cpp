// The reader of the duty tables: [pump], [suction], [limits], [project], key by key, each value
// with its position, numbers with their units through the handbook's conversions.
#include "duty_reader.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <map>
#include <span>
#include <string_view>

#include "handbook/lookup_error.h"
#include "handbook/units.h"

namespace pipeline {

namespace {

// 1 ... 3 identical pumps; a speed ratio above 0 and at most 10; segment numbers 1 ... 30.
constexpr std::int64_t kMostPumps = 3;
constexpr double kMostSpeed = 10;
constexpr std::int64_t kLastSegment = 30;
constexpr double kMostEfficiency = 100;

// Where a value or key stands in the file. Errors carry it back to the user, so it is taken from
// the node at fault wherever there is one.
struct Position {
  int line = 0;
  int column = 0;
};

// The first error, thrown inside the reader and caught by readDutyTables only.
struct Refused {
  Position at;
  std::string message;
};

// Being [[noreturn]], it lets callers dereference a pointer right after a null check that refuses,
// and end a function without a return value, as the catch in quantity() does.
[[noreturn]] void refuse(Position at, std::string message) {
  throw Refused{at, std::move(message)};
}

Position positionOf(const toml::node& node) {
  const toml::source_position& p = node.source().begin;
  return {static_cast<int>(p.line), static_cast<int>(p.column)};
}
// The overload for keys lets an unknown key be reported where its name stands, not where its value
// begins.
Position positionOf(const toml::key& key) {
  const toml::source_position& p = key.source().begin;
  return {static_cast<int>(p.line), static_cast<int>(p.column)};
}

std::string quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

// The shortest decimal that reads back as the double: how a number of the file is named.
std::string shortest(double v) {
  // Without a precision, to_chars writes at most 24 characters for a double, so 32 are enough and
  // the error code need not be looked at.
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
  return std::string(buffer, end);
}

void refuseUnknownKeys(const toml::table& t, std::initializer_list<std::string_view> known,
                       const std::string& where) {
  const toml::key* first = nullptr;
  for (auto&& [key, value] : t) {
    if (std::find(known.begin(), known.end(), key.str()) != known.end()) continue;
    const Position a = positionOf(key);
    if (first == nullptr) {
      first = &key;
      continue;
    }
    const Position b = positionOf(*first);
    // Columns decide when two keys share a line, as they do in an inline table.
    if (a.line < b.line || (a.line == b.line && a.column < b.column)) first = &key;
  }
  if (first != nullptr)
    refuse(positionOf(*first), "unknown key " + quoted(first->str()) + " in " + where);
}

const toml::table& tableOf(const toml::node& node, std::string_view key) {
  const toml::table* t = node.as_table();
  if (t == nullptr)
    refuse(positionOf(node), quoted(key) + " must be a table: write [" + std::string(key) + "]");
  return *t;
}

const toml::array& arrayOf(const toml::node& node, std::string_view key) {
  const toml::array* a = node.as_array();
  if (a == nullptr) refuse(positionOf(node), quoted(key) + " must be an array");
  return *a;
}

// The reference points into the parsed document, as do those of tableOf and arrayOf, so it holds
// only while that document lives.
const std::string& textOf(const toml::node& node, std::string_view key) {
  const toml::value<std::string>* s = node.as_string();
  if (s == nullptr) refuse(positionOf(node), quoted(key) + " must be a text");
  return s->get();
}

// A number of the file: a TOML integer or float that the programs' reals hold.
DutyValue plainNumber(const toml::node& node, const std::string& name) {
  // Integers and floats are both accepted, so 5 and 5.0 read alike; a text, boolean or date is
  // refused.
  const Position at = positionOf(node);
  double v = 0;
  if (const auto* i = node.as_integer()) {
    v = static_cast<double>(i->get());
  } else if (const auto* f = node.as_floating_point()) {
    v = f->get();
  } else {
    refuse(at, name + " must be a number");
  }
  // TOML allows inf and nan. This has to come before the range check, because a nan compares false
  // with FLT_MAX and would slip past it.
  if (!std::isfinite(v)) refuse(at, name + " must be a finite number");
  if (std::abs(v) > FLT_MAX)
    refuse(at, name + " " + shortest(v) + " is beyond the single-precision range");
  // The text is made anew from the number, not copied from the file: 1.50 is named "1.5" and
  // 100000 is named "1e+05".
  return DutyValue{shortest(v), at.line, at.column, v};
}

// A value of `quantity`: a number in the table's unit, or a text of a number and its unit.
DutyValue quantity(const toml::node& node, const std::string& name, handbook::Quantity q) {
  const toml::value<std::string>* text = node.as_string();
  // A bare number is taken to be in the table's unit already and is not converted. A text goes to
  // the handbook, and the user's own wording is kept for messages.
  if (text == nullptr) return plainNumber(node, name);
  const Position at = positionOf(node);
  try {
    const handbook::Converted c = handbook::convert(text->get(), q);
    return DutyValue{text->get(), at.line, at.column, static_cast<double>(c.answer.value)};
  } catch (const handbook::LookupError& e) {
    // The conversion's message is kept; what is added is the position of the value.
    refuse(at, e.what());
  }
}

const toml::node& required(const toml::table& t, std::string_view key, const std::string& where) {
  const toml::node* node = t.get(key);
  // A missing key has no position of its own, so the table that should hold it is named.
  if (node == nullptr) refuse(positionOf(t), where + ": missing " + quoted(key));
  return *node;
}

// ---- [pump] ----

// The word that stands for an efficiency or NPSH required not known at a point, as in the pump
// point file.
constexpr std::string_view kNotKnown = "-";

// Callers ask this before reading a number: plainNumber would refuse the text "-", and quantity
// would hand it to the converter.
bool notKnown(const toml::node& node) {
  const toml::value<std::string>* s = node.as_string();
  return s != nullptr && s->get() == kNotKnown;
}

DutyValue flowOf(const toml::node& node) {
  DutyValue v = quantity(node, "a flow rate", handbook::Quantity::kFlow);
  // The sign is tested after conversion. A flow of 0 is allowed, as the point at the closed valve
  // needs it.
  if (v.value < 0) refuse(positionOf(node), "the flow rate " + quoted(v.text) + " is below 0");
  return v;
}

DutyValue headOf(const toml::node& node) {
  return quantity(node, "a head", handbook::Quantity::kHead);
}

// An empty result means not known, which differs from an efficiency of 0. The number is a
// percentage and is not scaled: 75 means 75 %, while 0.75 passes as 0.75 %.
std::optional<DutyValue> efficiencyOf(const toml::node& node) {
  if (notKnown(node)) return std::nullopt;
  DutyValue v = plainNumber(node, "an efficiency");
  if (!(v.value >= 0 && v.value <= kMostEfficiency))
    refuse(positionOf(node), "the efficiency " + quoted(v.text) + " is not within 0 ... 100 %");
  return v;
}

std::optional<DutyValue> npshOf(const toml::node& node) {
  if (notKnown(node)) return std::nullopt;
  DutyValue v = quantity(node, "an NPSH required", handbook::Quantity::kHead);
  if (v.value < 0)
    refuse(positionOf(node), "the NPSH required " + quoted(v.text) + " is below 0 m");
  return v;
}

// The points as arrays of equal length: flow, head and optionally efficiency, npsh_required.
std::vector<PumpPointValue> pointsOfArrays(const toml::table& t) {
  // The caller comes here when at least one of the two arrays is present. The error for a missing
  // one therefore points at the other.
  const toml::node* flow = t.get("flow");
  const toml::node* head = t.get("head");
  if (flow == nullptr) refuse(positionOf(head ? *head : t), "pump: missing 'flow' beside 'head'");
  if (head == nullptr) refuse(positionOf(*flow), "pump: missing 'head' beside 'flow'");
  const toml::array& flows = arrayOf(*flow, "flow");
  // The flow array sets the number of points; the other arrays then fill their own field of the
  // point at the same index.
  std::vector<PumpPointValue> points(flows.size());
  for (std::size_t k = 0; k < flows.size(); ++k) points[k].flow = flowOf(flows[k]);
  const auto column = [&](const toml::node& node, std::string_view key, auto&& read) {
    const toml::array& values = arrayOf(node, key);
    // Checking the length before reading keeps points[k] in range. Four flows with three
    // efficiencies are refused, because nothing tells which point lacks one; a "-" in the array
    // holds the place of an unknown value.
    if (values.size() != flows.size())
      refuse(positionOf(node), "pump: " + quoted(key) + " holds " + std::to_string(values.size()) +
                                   " values, 'flow' " + std::to_string(flows.size()) +
                                   ": one for each point");
    for (std::size_t k = 0; k < values.size(); ++k) read(values[k], points[k]);
  };
  column(*head, "head", [](const toml::node& n, PumpPointValue& p) { p.head = headOf(n); });
  if (const toml::node* e = t.get("efficiency"))
    column(*e, "efficiency",
           [](const toml::node& n, PumpPointValue& p) { p.efficiency = efficiencyOf(n); });
  if (const toml::node* n = t.get("npsh_required"))
    column(*n, "npsh_required",
           [](const toml::node& v, PumpPointValue& p) { p.npshRequired = npshOf(v); });
  return points;
}

// The points as a table of points: points = [ { flow, head, efficiency, npsh_required }, ... ].
std::vector<PumpPointValue> pointsOfTable(const toml::node& node) {
  std::vector<PumpPointValue> points;
  const toml::array& list = arrayOf(node, "points");
  // Errors inside a point count from 1, so the element at k = 0 is "pump, point 1". Flow and head
  // are required in each, while efficiency and NPSH may be left out or given as "-".
  for (std::size_t k = 0; k < list.size(); ++k) {
    const toml::table* p = list[k].as_table();
    if (p == nullptr)
      refuse(positionOf(list[k]),
             "'points' must hold tables { flow, head, efficiency, npsh_required }");
    const std::string where = "pump, point " + std::to_string(k + 1);
    refuseUnknownKeys(*p, {"flow", "head", "efficiency", "npsh_required"}, where);
    PumpPointValue point;
    point.flow = flowOf(required(*p, "flow", where));
    point.head = headOf(required(*p, "head", where));
    if (const toml::node* e = p->get("efficiency")) point.efficiency = efficiencyOf(*e);
    if (const toml::node* n = p->get("npsh_required")) point.npshRequired = npshOf(*n);
    points.push_back(std::move(point));
  }
  return points;
}

// The keys of the [pump] table as read: its own, or where a variant puts another value in (or
// leaves a key out), that value.
class PumpKeys {
 public:
  // Holds a reference to the table and a view of the replacements without copying them, so both
  // must outlive this object.
  PumpKeys(const toml::table& t, std::span<const PumpValue> put) : t_(t), put_(put) {}
  // A replacement hides the table's own value even when its node is null: that null is returned,
  // and the key then counts as absent. If a key is listed twice, the first entry wins.
  const toml::node* get(std::string_view key) const {
    for (const PumpValue& p : put_)
      if (p.key == key) return p.node;
    return t_.get(key);
  }

 private:
  const toml::table& t_;
  std::span<const PumpValue> put_;
};

PumpTable pump(const toml::table& t, const Description& description,
               std::span<const PumpValue> put = {}) {
  const PumpKeys keys(t, put);
  refuseUnknownKeys(t,
                    {"name", "flow", "head", "efficiency", "npsh_required", "points", "fit",
                     "count", "arrangement", "speed", "speed_for_flow"},
                    "pump");
  PumpTable p;
  p.line = positionOf(t).line;
  // This and the next check look at what was already read into the description, so the pipeline,
  // liquid and segments must be complete before the pump table is read.
  if (!description.pipeline)
    refuse(positionOf(t),
           "pump: a pump meets the pipeline's curve, and the description lays out no [pipeline]");
  if (!description.liquid && description.segments.empty())
    refuse(positionOf(t),
           "pump: the pumped liquid is not described (its density gives the pump's power): give "
           "[liquid]");
  if (const toml::node* name = keys.get("name")) p.name = textOf(*name, "name");

  const toml::node* points = keys.get("points");
  // The two ways of giving points exclude each other. The error stands at the first of the array
  // keys found beside 'points', in the order of this list.
  if (points != nullptr) {
    for (std::string_view key : {"flow", "head", "efficiency", "npsh_required"})
      if (keys.get(key) != nullptr)
        refuse(positionOf(*keys.get(key)),
               "pump: give the points either as 'points' or as the "
               "arrays 'flow' and 'head', not both");
    p.points = pointsOfTable(*points);
  } else if (keys.get("flow") || keys.get("head")) {
    p.points = pointsOfArrays(t);
  } else {
    // Efficiency or NPSH alone would describe no point and are refused. A table with no points at
    // all passes, as a pump point file may supply them.
    for (std::string_view key : {"efficiency", "npsh_required"})
      if (keys.get(key) != nullptr)
        refuse(positionOf(*keys.get(key)), "pump: " + quoted(key) + " without 'flow' and 'head'");
  }

  if (const toml::node* fit = keys.get("fit")) {
    const std::string& kind = textOf(*fit, "fit");
    // The word "points" and a missing key have the same effect: the field keeps its default.
    if (kind == "quadratic")
      p.fit = PumpFit::kQuadratic;
    else if (kind != "points")
      refuse(positionOf(*fit), "fit \"" + kind +
                                   "\" is neither \"points\" (the line through the points) nor "
                                   "\"quadratic\"");
  }
  // A table without points skips these checks. Empty 'flow' and 'head' arrays also end up here
  // with no points.
  if (!p.points.empty()) {
    // A quadratic has three coefficients and a line two, hence the least numbers. Two points with
    // fit = "quadratic" are refused. Points with an unknown efficiency or NPSH count here too;
    // whether those columns suffice is settled when their curves are made.
    const std::size_t needed = p.fit == PumpFit::kQuadratic ? 3 : 2;
    const Position at = positionOf(points != nullptr ? *points : *keys.get("flow"));
    if (p.points.size() < needed)
      refuse(at, "pump: " + std::to_string(p.points.size()) +
                     (p.points.size() == 1 ? " point" : " points") + "; " +
                     (needed == 3 ? "the quadratic is fitted to at least 3"
                                  : "the line through the points needs at least 2"));
    // Maps a flow rate to the number of the point that has it. Two heads at one flow would leave
    // the curve undefined there. Flows are compared after conversion and must be exactly equal to
    // clash.
    std::map<double, std::size_t> pointOfFlow;
    for (std::size_t k = 0; k < p.points.size(); ++k) {
      // emplace leaves an existing entry untouched, so `it` then leads to the earlier point. For
      // flows 0, 10, 10 the third insertion fails, and the message says the flow of point 3 is
      // that of point 2.
      const auto [it, added] = pointOfFlow.emplace(p.points[k].flow.value, k + 1);
      if (!added)
        refuse({p.points[k].flow.line, p.points[k].flow.column},
               "pump: the flow rate " + quoted(p.points[k].flow.text) + " of point " +
                   std::to_string(k + 1) + " is that of point " + std::to_string(it->second));
    }
  }

  if (const toml::node* count = keys.get("count")) {
    // Only a TOML integer will do, so 2.0 is refused. The bounds are tested on the 64-bit value,
    // before it is narrowed to int.
    const toml::value<std::int64_t>* n = count->as_integer();
    if (n == nullptr || n->get() < 1 || n->get() > kMostPumps)
      refuse(positionOf(*count), "'count' must be a whole number of 1 ... 3 (identical pumps)");
    p.count = static_cast<int>(n->get());
  }
  // The count must be read first, since more than one pump makes the arrangement compulsory: two
  // pumps in series add their heads, in parallel their flows, and neither is a sensible guess. A
  // single pump may name one or leave it out.
  if (const toml::node* a = keys.get("arrangement")) {
    const std::string& kind = textOf(*a, "arrangement");
    if (kind == "series")
      p.arrangement = PumpLayout::kSeries;
    else if (kind != "parallel")
      refuse(positionOf(*a), "arrangement \"" + kind + "\" is neither \"series\" nor \"parallel\"");
  } else if (p.count > 1) {
    refuse(positionOf(*keys.get("count")),
           "pump: " + std::to_string(p.count) +
               " pumps need their 'arrangement': \"series\" or \"parallel\"");
  }
  const toml::node* speed = keys.get("speed");
  const toml::node* forFlow = keys.get("speed_for_flow");
  // One key fixes the speed ratio and the other asks for it to be found, so both together would
  // contradict each other.
  if (speed != nullptr && forFlow != nullptr)
    refuse(positionOf(*forFlow), "pump: give either 'speed' or 'speed_for_flow', not both");
  if (speed != nullptr) {
    p.speed = plainNumber(*speed, "'speed'");
    // The ratio is relative to the speed of the maker's points, where it is 1. Zero is excluded
    // and 10 is still allowed.
    if (!(p.speed->value > 0 && p.speed->value <= kMostSpeed))
      refuse(positionOf(*speed),
             "the speed ratio " + quoted(p.speed->text) + " is not above 0 and at most 10");
  }
  if (forFlow != nullptr) {
    p.speedForFlow = quantity(*forFlow, "'speed_for_flow'", handbook::Quantity::kFlow);
    // Stricter than the flow of a point, which may be 0.
    if (!(p.speedForFlow->value > 0))
      refuse(positionOf(*forFlow), "the flow rate " + quoted(p.speedForFlow->text) +
                                       " to find the speed for is not above 0");
  }
  return p;
}

// ---- [suction] ----

// The liquid of the suction line: its segment's, else [liquid]'s.
const Liquid* suctionLiquid(const Description& d, const std::optional<DutyValue>& segment) {
  // Segment numbers are held as doubles, so they are rounded before being compared. The pointer
  // leads into the description and is null when neither source gives a liquid. suction() has by
  // then refused a segment that is not described, so the fall back to [liquid] serves the case
  // with no segment named.
  if (segment) {
    for (const Segment& s : d.segments)
      if (static_cast<double>(std::nearbyint(s.number.value)) == segment->value) return &s.liquid;
  }
  return d.liquid ? &*d.liquid : nullptr;
}

SuctionTable suction(const toml::table& t, const Description& d) {
  refuseUnknownKeys(t, {"static_head", "segment", "atmospheric", "vapour_pressure"}, "suction");
  SuctionTable s;
  s.line = positionOf(t).line;
  // The static head is the one key that is always required. Its sign is not tested here.
  s.staticHead =
      quantity(required(t, "static_head", "suction"), "'static_head'", handbook::Quantity::kHead);
  if (const toml::node* segment = t.get("segment")) {
    const toml::value<std::int64_t>* n = segment->as_integer();
    if (n == nullptr || n->get() < 1 || n->get() > kLastSegment)
      refuse(positionOf(*segment), "'segment' must be a segment number of 1 ... 30");
    const Position at = positionOf(*segment);
    // The whole number is stored in the same form as other values, text and position included, so
    // 3 becomes "3" and 3.0.
    s.segment =
        DutyValue{std::to_string(n->get()), at.line, at.column, static_cast<double>(n->get())};
    const bool described = std::any_of(d.segments.begin(), d.segments.end(), [&](const Segment& g) {
      // The same rounding as in suctionLiquid; the two must agree, or a segment accepted here
      // would not be found there.
      return static_cast<double>(std::nearbyint(g.number.value)) == s.segment->value;
    });
    if (!described)
      refuse(at, "suction: segment " + s.segment->text +
                     " is not described: the suction line is a [[segment]] of the description");
  }
  // Without this key the field keeps the default of SuctionTable. A given pressure must be above
  // 0, whereas the vapour pressure below may be 0.
  if (const toml::node* a = t.get("atmospheric")) {
    s.atmospheric = quantity(*a, "'atmospheric'", handbook::Quantity::kPressure);
    if (!(s.atmospheric.value > 0))
      refuse(positionOf(*a),
             "the atmospheric pressure " + quoted(s.atmospheric.text) + " is not above 0");
  }
  if (const toml::node* v = t.get("vapour_pressure")) {
    s.vapourPressure = quantity(*v, "'vapour_pressure'", handbook::Quantity::kPressure);
    if (s.vapourPressure->value < 0)
      refuse(positionOf(*v),
             "the vapour pressure " + quoted(s.vapourPressure->text) + " is below 0");
  } else {
    // The vapour pressure may be left out when the liquid is water given by its temperature. The
    // field then stays empty, which tells later steps to derive it. For other liquids the omission
    // is refused here, where the table's position is still at hand.
    const Liquid* liquid = suctionLiquid(d, s.segment);
    if (liquid == nullptr || !liquid->water)
      refuse(positionOf(t),
             "suction: missing 'vapour_pressure' (kPa): the liquid " +
                 std::string(s.segment ? "of segment " + s.segment->text : "of [liquid]") +
                 " is not water given by its temperature, whose vapour pressure is known");
  }
  return s;
}

// ---- [limits] ----

LimitsTable limits(const toml::table& t) {
  refuseUnknownKeys(t, {"velocity_min", "velocity_max"}, "limits");
  LimitsTable l;
  l.line = positionOf(t).line;
  if (const toml::node* lo = t.get("velocity_min")) {
    // Velocities are read as bare numbers in m/s; a text with a unit is refused, unlike for flows
    // and heads.
    l.velocityMin = plainNumber(*lo, "'velocity_min'");
    if (l.velocityMin.value < 0)
      refuse(positionOf(*lo), "the lowest velocity " + quoted(l.velocityMin.text) + " is below 0");
  }
  if (const toml::node* hi = t.get("velocity_max")) {
    l.velocityMax = plainNumber(*hi, "'velocity_max'");
  }
  // Runs even if just one key is given, so that a lone limit is tested against the other's
  // default. Equal limits are refused: 2 and 2 leave no range.
  if (!(l.velocityMax.value > l.velocityMin.value)) {
    // Points at the highest velocity if the file gives it, else at the lowest. This relies on the
    // defaults being in order, so that a failure means at least one key is present.
    const toml::node* at = t.get("velocity_max") ? t.get("velocity_max") : t.get("velocity_min");
    refuse(positionOf(*at), "limits: the highest velocity " + l.velocityMax.text +
                                " m/s is not above the lowest, " + l.velocityMin.text + " m/s");
  }
  return l;
}

// ---- [require] ----

RequireTable require(const toml::table& t) {
  refuseUnknownKeys(t, {"flow_min", "velocity_max", "velocity_min", "head_margin_min"}, "require");
  // The requirements are optional fields: one left out stays empty and asks for nothing, where
  // [limits] would fall back on a default.
  RequireTable r;
  r.line = positionOf(t).line;
  if (const toml::node* q = t.get("flow_min")) {
    r.flowMin = quantity(*q, "'flow_min'", handbook::Quantity::kFlow);
    if (r.flowMin->value < 0)
      refuse(positionOf(*q), "the flow rate " + quoted(r.flowMin->text) + " is below 0");
  }
  if (const toml::node* v = t.get("velocity_max")) {
    r.velocityMax = plainNumber(*v, "'velocity_max'");
    if (!(r.velocityMax->value > 0))
      refuse(positionOf(*v),
             "the highest velocity " + quoted(r.velocityMax->text) + " is not above 0");
  }
  if (const toml::node* v = t.get("velocity_min")) {
    r.velocityMin = plainNumber(*v, "'velocity_min'");
    if (r.velocityMin->value < 0)
      refuse(positionOf(*v), "the lowest velocity " + quoted(r.velocityMin->text) + " is below 0");
  }
  // With no defaults to compare against, the order is tested when both are given, which also makes
  // the lookup of velocity_max below certain to succeed.
  if (r.velocityMin && r.velocityMax && !(r.velocityMax->value > r.velocityMin->value))
    refuse(positionOf(*t.get("velocity_max")),
           "require: the highest velocity " + r.velocityMax->text +
               " m/s is not above the lowest, " + r.velocityMin->text + " m/s");
  if (const toml::node* m = t.get("head_margin_min")) {
    r.headMarginMin = quantity(*m, "'head_margin_min'", handbook::Quantity::kHead);
    // Depends on flow_min having been read above, as the margin is taken at that flow.
    if (!r.flowMin)
      refuse(positionOf(*m),
             "require: the head margin is the pump's head less the required head at the flow "
             "the consumers need: give flow_min");
  }
  return r;
}

// ---- [project] ----

ProjectTable project(const toml::table& t) {
  refuseUnknownKeys(t, {"title", "notes"}, "project");
  ProjectTable p;
  if (const toml::node* title = t.get("title")) p.title = textOf(*title, "title");
  if (const toml::node* notes = t.get("notes")) {
    // A single text becomes a list of one note, so users of the table deal with one form. An empty
    // array gives no notes.
    if (notes->is_string()) {
      p.notes.push_back(textOf(*notes, "notes"));
    } else {
      const toml::array* list = notes->as_array();
      if (list == nullptr)
        refuse(positionOf(*notes), "'notes' must be a text or an array of texts");
      // An element that is not a text is refused at its own position, not at that of the array.
      for (const toml::node& n : *list) p.notes.push_back(textOf(n, "notes"));
    }
  }
  return p;
}

}  // namespace

std::variant<DutyTables, DutyRefusal> readDutyTables(const toml::table& root,
                                                     const Description& description) {
  try {
    DutyTables d;
    if (const toml::node* node = root.get("pump"))
      d.pump = pump(tableOf(*node, "pump"), description);
    if (const toml::node* node = root.get("suction"))
      d.suction = suction(tableOf(*node, "suction"), description);
    if (const toml::node* node = root.get("limits")) d.limits = limits(tableOf(*node, "limits"));
    if (const toml::node* node = root.get("project"))
      d.project = project(tableOf(*node, "project"));
    if (const toml::node* node = root.get("require"))
      d.require = require(tableOf(*node, "require"));
    return d;
  } catch (const Refused& r) {
    // Only refusals become a result; other exceptions, such as a failed allocation, pass on to the
    // caller.
    return DutyRefusal{r.at.line, r.at.column, r.message};
  }
}

// Reads one pump table with a variant's values put over it, under the same checks as the plain
// reading. An error in a replaced value carries the position of the replacing node. The nodes in
// `put` must stay alive during the call.
std::variant<PumpTable, DutyRefusal> readPumpTable(const toml::table& t,
                                                   const Description& description,
                                                   std::span<const PumpValue> put) {
  try {
    return pump(t, description, put);
  } catch (const Refused& r) {
    return DutyRefusal{r.at.line, r.at.column, r.message};
  }
}

}  // namespace pipeline

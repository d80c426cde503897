// The inputs of a description as tables.
#include "input_tables.h"

#include <cmath>
#include <string>

namespace pipeline {

namespace {

// The false marks the column as not text, which the HTML page uses to align its cells right. The
// unit may be left out for plain counts.
TableColumn number(std::string name, std::string unit = "") {
  return {std::move(name), std::move(unit), false};
}
TableColumn words(std::string name) { return {std::move(name), "", true}; }

// Rounds before the cast, which alone would cut a stored 2.9999999 down to 2 instead of giving 3.
// In the default rounding mode a half goes to the even neighbour, 2.5 to 2. The value must fit an
// int.
int whole(const Number& n) { return static_cast<int>(std::nearbyint(n.value)); }

// The last type leaves the switch and takes the return below it, so every path returns a name.
// With no default case, a compiler can warn when a new type is added to the enumeration but not
// here.
const char* typeName(ConnectionType t) {
  switch (t) {
    case ConnectionType::kSeries:
      return "series";
    case ConnectionType::kParallel:
      return "parallel";
    case ConnectionType::kDiverging:
      return "diverging";
    case ConnectionType::kConverging:
      break;
  }
  return "converging";
}

// The cells are matched to the columns by position alone, so a column added or moved needs the
// same change in the row below. Values are shown by their stored text, not formatted anew from the
// number.
Table segments(const Description& d) {
  Table t;
  t.id = "input_segments";
  t.title = "The segments described";
  t.columns = {words("segment"),
               number("z1", "m"),
               number("z2", "m"),
               number("p1", "kPa"),
               number("p2", "kPa"),
               words("pipes: length (m) × d (mm), roughness (mm)"),
               words("resistances: ζ at d (mm)"),
               number("density", "kg/m³"),
               number("viscosity", "St"),
               number("largest flow", "l/s"),
               number("bundle")};
  for (const Segment& s : d.segments) {
    // A segment's pipes share one cell, with the separator written before each but the first: two
    // pipes might read "100 × 50, 0.1; 20 × 40, 0.1".
    std::string pipes;
    for (const Pipe& p : s.pipes)
      pipes += (pipes.empty() ? "" : "; ") + p.length.text + " × " + p.diameter.text + ", " +
               p.roughness.text;
    std::string resistances;
    for (const Resistance& r : s.resistances)
      resistances += (resistances.empty() ? "" : "; ") + r.zeta.text + " at " + r.diameter.text;
    // A segment without pipes says "none", while one without resistances leaves its cell empty.
    t.rows.push_back({"segment " + std::to_string(whole(s.number)), s.z1.text, s.z2.text, s.p1.text,
                      s.p2.text, pipes.empty() ? "none" : pipes, resistances, s.liquid.density.text,
                      s.liquid.viscosity.text, s.liquid.largestFlow.text, s.liquid.bundle.text});
  }
  return t;
}

Table connections(const Description& d) {
  Table t;
  t.id = "input_connections";
  t.title = "The connections described";
  t.columns = {words("connection"), words("type"), words("pipes (segment numbers)"),
               words("saved as")};
  // Connections are named by their place in the description, counted from 1, which is independent
  // of the number they are saved under.
  int place = 0;
  for (const Connection& c : d.connections) {
    std::string pipes;
    for (const Number& n : c.pipes) pipes += (pipes.empty() ? "" : ", ") + n.text;
    const int number = whole(c.save.number);
    // A section keeps its number whatever it is. Otherwise zero or less names the file APP.BAS,
    // and 4 gives "segment 4".
    const std::string saved =
        c.save.kind == Save::Kind::kSection
            ? "section " + std::to_string(number)
            : (number <= 0 ? std::string("APP.BAS") : "segment " + std::to_string(number));
    // With a single pipe the type is not shown; "one pipe" takes its place.
    t.rows.push_back({"connection " + std::to_string(++place),
                      c.pipes.size() == 1 ? "one pipe" : typeName(c.type), pipes, saved});
  }
  return t;
}

// Reads d.pipeline without a test, so it may be called only when that is set; inputTables checks
// this first.
Table pipeline(const Description& d) {
  Table t;
  t.id = "input_pipeline";
  t.title = "The pipeline";
  t.columns = {number("sections"), words("type"), number("Za", "m"), number("Zb", "m")};
  const Pipeline& p = *d.pipeline;
  // Type 1 is distributing; any other number is shown as collecting.
  t.rows.push_back(
      {p.sections.text, whole(p.type) == 1 ? "distributing" : "collecting", p.za.text, p.zb.text});
  return t;
}

}  // namespace

// The order of the pushes is the order in the report. A part the description lacks gives no table
// at all, not an empty one, while the limits are listed for every description.
std::vector<Table> inputTables(const Description& d) {
  std::vector<Table> tables;
  if (!d.segments.empty()) tables.push_back(segments(d));
  if (!d.connections.empty()) tables.push_back(connections(d));
  if (d.pipeline) tables.push_back(pipeline(d));
  Table limits;
  limits.id = "input_limits";
  limits.title = "The limits checked";
  limits.columns = {number("lowest velocity", "m/s"), number("highest velocity", "m/s")};
  limits.rows.push_back({d.duty.limits.velocityMin.text, d.duty.limits.velocityMax.text});
  limits.notes.push_back(
      "Laminar flow (Re ≤ 2320) and the transition zone (Re < 4000) are "
      "flagged too.");
  tables.push_back(limits);
  if (!d.lookedUp.empty()) {
    Table l;
    l.id = "input_looked_up";
    l.title = "Looked up and converted, as the dialogues are given it";
    l.columns = {number("line"), words("where"), words("what")};
    for (const LookedUp& u : d.lookedUp)
      l.rows.push_back({std::to_string(u.line), u.where, u.what});
    tables.push_back(l);
  }
  return tables;
}

}  // namespace pipeline

// The tables of a duty run: every number written once, with the digits it is printed with.
#include "duty_tables.h"

#include <cmath>
#include <cstdio>

#include "requirements.h"

namespace pipeline {

namespace {

// The digits of each kind of value: flow rates and heads to the four decimals of the curve files,
// velocities to the millimetre a second, λ to six places, powers to ten watts.
constexpr int kFlow = 4;
// Every head goes through head(), so changing this constant changes every table's heads at once,
// the rows of HPTSUM.BAS included.
constexpr int kHead = 4;
constexpr int kVelocity = 3;
constexpr int kLambda = 6;
// Counts decimals of a kilowatt, so a power held in watts must be divided by 1000 before it is
// printed with these digits.
constexpr int kPower = 2;
// Counts decimals of a percent. An efficiency held as a fraction is multiplied by 100 first, so
// 0.7834 prints as 78.3.
constexpr int kPercent = 1;
constexpr int kEnergy = 4;
constexpr int kNpsh = 2;
// The pressures are in kPa, so three decimals go down to one pascal.
constexpr int kPressure = 3;
constexpr int kRatio = 4;

// Takes l/s as it stands and converts nothing. Passing each flow rate through here keeps the same
// value reading the same in the tables and in the notes.
std::string flow(double q) { return decimals(q, kFlow); }
std::string head(double h) { return decimals(h, kHead); }

// The last member tells columns of words from columns of numbers: false here, true in words().
// Cells are strings in both cases, so the flag is the only thing that tells them apart.
TableColumn number(std::string name, std::string unit = "") {
  return {std::move(name), std::move(unit), false};
}
// A column of words has no unit in its heading; a unit that changes from row to row gets a column
// of its own, as in quantities().
TableColumn words(std::string name) { return {std::move(name), "", true}; }

// A table of quantities: what, value, unit; the values numbers, or words.
Table quantities(std::string id, std::string title, bool wordValues) {
  // The three columns made here are the three cells that add() appends, in the same order; a
  // change to one needs the same change to the other. wordValues turns only the middle column into
  // words, for a table such as the pump's, where a value may be a phrase.
  Table t;
  t.id = std::move(id);
  t.title = std::move(title);
  t.columns = {words("quantity"), wordValues ? words("value") : number("value"), words("unit")};
  return t;
}

// Meant for tables made by quantities(), since each row gets exactly three cells. A value without
// a unit leaves the third cell empty, so the row keeps its width.
void add(Table& t, std::string what, std::string value, std::string unit = "") {
  t.rows.push_back({std::move(what), std::move(value), std::move(unit)});
}

// s is the position in the description's list, counted from 0, while the text returned is the
// number the description gives that segment. The number is held as a floating value, so it is
// rounded to the nearest whole number before the cast, which alone would cut 9.9999 down to 9.
std::string segmentNumber(const Description& d, std::size_t s) {
  return std::to_string(static_cast<int>(std::nearbyint(d.segments[s].number.value)));
}

std::string kindName(hydraulics::Finding::Kind kind) {
  using K = hydraulics::Finding::Kind;
  // There is no default label, so a compiler that warns about unhandled enumerators can point out
  // a new kind that has no name here. kNote leaves the switch and takes the name below it.
  switch (kind) {
    case K::kLowVelocity:
      return "low velocity";
    case K::kHighVelocity:
      return "high velocity";
    case K::kLaminar:
      return "laminar flow";
    case K::kTransition:
      return "transition zone";
    case K::kNoFlow:
      return "no flow";
    case K::kUnbalanced:
      return "not balanced";
    case K::kLeftOut:
      return "left out by the curves";
    case K::kPumpOutsidePoints:
      return "pump outside its points";
    case K::kEfficiencyOutsidePoints:
      return "outside the efficiency points";
    case K::kNpshOutsidePoints:
      return "outside the NPSH points";
    case K::kNegativeHeadMargin:
      return "head short";
    case K::kNegativeNpshMargin:
      return "NPSH short";
    case K::kNote:
      break;
  }
  // Reached by kNote, and by any value without a case, so the function returns a name whatever it
  // is given.
  return "note";
}

// Describes the head curve of the set's pump in words. A curve through points has no coefficients
// to show, so it returns before quadratic() is asked for; only the fitted curve goes on to the
// formula and its R².
std::string curveText(const DutyPump& p) {
  const hydraulics::PumpCurve& c = p.set.head;
  const std::size_t n = c.points().size();
  if (c.kind() == hydraulics::PumpCurveKind::kPoints)
    return "the line through the " + std::to_string(n) + " points";
  const hydraulics::Quadratic& q = c.quadratic();
  char buffer[160];
  // The signs of b and c are printed apart from their sizes, hence the absolute values: b = -0.05
  // gives "- 0.05·Q" and not "+ -0.05·Q". The coefficient a keeps its own sign. The arguments must
  // stay in the order of the format, as %zu needs the size_t and %c a character.
  std::snprintf(buffer, sizeof buffer,
                "the quadratic fitted to the %zu points: H = %.6g %c %.6g·Q %c %.6g·Q², R² = %.6f",
                n, q.a, q.b < 0 ? '-' : '+', std::abs(q.b), q.c < 0 ? '-' : '+', std::abs(q.c),
                c.rSquared());
  return buffer;
}

// The value column is made of words because the source, the curve and the speed ratio are phrases.
// The name is the one row left out when it is empty.
Table pumpTable(const DutyRun& run) {
  const DutyPump& p = run.pump;
  Table t = quantities("pump", "The pump", true);
  if (!p.name.empty()) add(t, "name", p.name);
  add(t, "points from", p.source);
  add(t, "head curve", curveText(p));
  const int count = p.set.count;
  add(t, "pumps",
      count == 1
          ? "1"
          : std::to_string(count) + (p.set.arrangement == hydraulics::PumpArrangement::kSeries
                                         ? " in series"
                                         : " in parallel"));
  // The ratio printed is the one the set runs at; the bracket tells where it came from. The order
  // of the tests matters: a ratio found for a wanted flow comes first, then a wanted flow that no
  // ratio delivers, then a ratio given outright. With none of these the number stands alone.
  // speedFound may be set only where speedForFlow is, since the first branch reads both.
  std::string speed = decimals(p.set.speed, kRatio);
  if (run.speedFound)
    speed += " (found for " + flow(*p.speedForFlow) + " l/s)";
  else if (p.speedForFlow)
    speed += " (none delivers " + flow(*p.speedForFlow) + " l/s)";
  else if (p.speedGiven)
    speed += " (given)";
  add(t, "speed ratio", speed);
  // The range is that of the set's combined curve, with its count, arrangement and speed, and so
  // can differ from the flow rates of the maker's points, which are for one pump at its rated
  // speed.
  const hydraulics::FlowRange d = setCurve(p.set).domain();
  add(t, "flow range of the set", flow(d.lo) + " ... " + flow(d.hi), "l/s");
  return t;
}

Table pointsTable(const DutyRun& run) {
  Table t;
  t.id = "pump_points";
  t.title = "The maker's points (one pump at its rated speed)";
  t.columns = {number("Q", "l/s"), number("H", "m")};
  // The points are gone through twice. This first pass finds which optional values occur at all,
  // because the headings must be settled before a row is written; one point with an efficiency is
  // enough to give the whole table that column.
  bool efficiency = false, npsh = false;
  for (const datafiles::PumpPoint& p : run.pump.points) {
    efficiency = efficiency || p.efficiency.has_value();
    npsh = npsh || p.npshRequired.has_value();
  }
  if (efficiency) t.columns.push_back(number("efficiency", "%"));
  if (npsh) t.columns.push_back(number("NPSH required", "m"));
  for (const datafiles::PumpPoint& p : run.pump.points) {
    std::vector<std::string> row{flow(p.Q), head(p.H)};
    // A point that lacks a value its column holds elsewhere gets an empty cell, so later cells
    // stay under their headings. The maker's efficiency is already a percentage here, unlike the
    // pump duty's, which is a fraction.
    if (efficiency) row.push_back(p.efficiency ? decimals(*p.efficiency, kPercent) : "");
    if (npsh) row.push_back(p.npshRequired ? decimals(*p.npshRequired, kNpsh) : "");
    t.rows.push_back(std::move(row));
  }
  return t;
}

// Sets the crossings found on the pipeline's curve beside those on the model, then their
// difference, and ends with the notes of the run. Only the words in the first column tell the two
// sources apart.
Table operatingPointTable(const DutyRun& run) {
  Table t;
  t.id = "operating_point";
  t.title = "The operating point";
  t.columns = {words("found"), number("Q", "l/s"), number("H", "m")};
  // onCurves is a variant: get_if gives a pointer to the list of points, or null where the variant
  // holds something else, which is then shown as "none" with empty number cells.
  const auto* onCurve = std::get_if<std::vector<hydraulics::FlowHead>>(&run.onCurves);
  if (onCurve) {
    // Points are numbered from 1, and only where there are several, so a single crossing carries
    // no number.
    for (std::size_t k = 0; k < onCurve->size(); ++k)
      t.rows.push_back({"on the pipeline's curve (HPTSUM.BAS), as curveplot meets it" +
                            (onCurve->size() > 1 ? ", point " + std::to_string(k + 1) : ""),
                        flow((*onCurve)[k].Q), head((*onCurve)[k].H)});
  } else {
    t.rows.push_back({"on the pipeline's curve (HPTSUM.BAS): none", "", ""});
  }
  for (std::size_t k = 0; k < run.onModel.size(); ++k)
    t.rows.push_back(
        {"on the model" + (run.onModel.size() > 1 ? ", point " + std::to_string(k + 1) : ""),
         flow(run.onModel[k].point.Q), head(run.onModel[k].point.H)});
  // Only the last point of each list is compared, and the sign is model less curve: a model flow
  // of 50.1 l/s against 50.0 on the curve gives 0.1000. Without a crossing on both sides there is
  // no such row.
  if (onCurve && !run.onModel.empty()) {
    const hydraulics::FlowHead& c = onCurve->back();
    const hydraulics::FlowHead& m = run.onModel.back().point;
    t.rows.push_back({"the model less the curve (what the curve's interpolation costs)",
                      flow(m.Q - c.Q), head(m.H - c.H)});
  }
  // The rows are counted as the file counts them. The last one is firstRow plus the size less one:
  // with firstRow 3 and 10 rows the note reads "rows 3 ... 12". At least two rows are needed to
  // speak of a range.
  if (run.rows.size() >= 2)
    t.notes.push_back(
        "The pipeline's curve is computed from " + flow(run.rows.front().Q) + " to " +
        flow(run.rows.back().Q) + " l/s (rows " + std::to_string(run.firstRow) + " ... " +
        std::to_string(run.firstRow + static_cast<int>(run.rows.size()) - 1) + " of " +
        std::to_string(run.fileRows) + ")" +
        (run.firstRow > 1 ? "; at the rows before, no branch takes flow yet" : "") + ".");
  // Says which of the two crossings the later tables rest on, since dutyOnModel can be false and
  // the point then comes from the curve.
  if (run.duty)
    t.notes.push_back(std::string("The state and the pump's side are given at ") +
                      (run.dutyOnModel ? "the operating point on the model" : "the curve's point") +
                      ": " + flow(run.duty->Q) + " l/s, " + head(run.duty->H) + " m.");
  // The run's own notes come last and are copied word for word, after the range and the duty point
  // they may refer to.
  for (const std::string& n : run.notes) t.notes.push_back(n);
  return t;
}

// Needs run.pumpDuty to be set, as it is read without a test; dutyTables() calls this only where
// it is. Values that could not be found are shown as "not known" with an empty unit, so their rows
// stay in the table.
Table pumpSideTable(const DutyRun& run) {
  Table t = quantities("pump_side", "The pump's side", false);
  const hydraulics::PumpDuty& d = *run.pumpDuty;
  const std::string of = run.pump.set.count > 1 ? " of the set" : " of the pump";
  add(t, "flow" + of, flow(d.Q), "l/s");
  add(t, "head" + of, head(d.H), "m");
  // For one pump the flow and head of each pump would be those of the set, so these rows appear
  // only for several. In parallel the flow is what differs between set and pump, in series the
  // head.
  if (run.pump.set.count > 1) {
    add(t, "flow of each pump", flow(d.pumpQ), "l/s");
    add(t, "head of each pump", head(d.pumpH), "m");
  }
  // The power is held in watts and shown in kilowatts: 12345.6 W becomes 12.3456 and prints as
  // 12.35.
  add(t, "hydraulic power ρ·g·Q·H", decimals(d.hydraulicPower / 1000, kPower), "kW");
  // The duty holds the efficiency as a fraction, so it is multiplied by 100 here: 0.7834 prints as
  // 78.3 %.
  add(t, "efficiency" + std::string(run.pump.set.count > 1 ? " of each pump" : ""),
      d.efficiency ? decimals(*d.efficiency * 100, kPercent) : "not known",
      d.efficiency ? "%" : "");
  add(t, "shaft power" + std::string(run.pump.set.count > 1 ? " of the set" : ""),
      d.shaftPower ? decimals(*d.shaftPower / 1000, kPower) : "not known",
      d.shaftPower ? "kW" : "");
  if (d.energyPerCubicMetre)
    add(t,
        std::string("energy per cubic metre pumped") +
            (d.energyFromShaft ? " (at the shaft)" : " (hydraulic: the least any pump draws)"),
        decimals(*d.energyPerCubicMetre, kEnergy), "kWh/m³");
  // Both are needed: the suction side gives the heads and pressures, the check gives the
  // available, required and margin values. Where either is absent, the branch below can still show
  // the NPSH that the pump requires.
  if (run.suction && run.npsh) {
    const SuctionSide& s = *run.suction;
    add(t, "static suction head", head(s.suction.staticHead), "m");
    // The loss is shown only where a suction line is named, because the row's label quotes that
    // name.
    if (!s.line.empty())
      add(t, "head loss of the suction line (" + s.line + ")", head(s.suction.loss), "m");
    add(t, "atmospheric pressure", decimals(s.suction.atmosphericKPa, kPressure), "kPa");
    add(t,
        "vapour pressure" +
            (s.vapourOfWater ? " (water at " + s.waterTemperature + " °C)" : std::string()),
        decimals(s.suction.vapourKPa, kPressure), "kPa");
    add(t, "NPSH available", decimals(run.npsh->available, kNpsh), "m");
    add(t, "NPSH required" + std::string(run.pump.set.count > 1 ? " of each pump" : ""),
        run.npsh->required ? decimals(*run.npsh->required, kNpsh) : "not known",
        run.npsh->required ? "m" : "");
    // The margin is optional in the check, so the row is left out rather than shown as "not
    // known"; the row of the required NPSH already tells when that value is missing.
    if (run.npsh->margin) add(t, "NPSH margin", decimals(*run.npsh->margin, kNpsh), "m");
  } else if (d.npshRequired) {
    add(t, "NPSH required" + std::string(run.pump.set.count > 1 ? " of each pump" : ""),
        decimals(*d.npshRequired, kNpsh), "m");
    t.notes.push_back("No [suction] table: the NPSH available is not computed.");
  }
  return t;
}

// Shows the outcome of checkRequirements() one row to a check and compares nothing itself. The
// limit arrives as text, while the value and the shortfall are numbers printed with the digits
// that the check names.
Table requirementsTable(const RequireTable& require, const DutyRun& run) {
  Table t;
  t.id = "requirements";
  t.title = "The requirements";
  t.columns = {words("requirement"), number("limit"), number("value"),
               words("unit"),        words("holds"),  words("where")};
  // Stays true until one check fails, and decides the sentence of the note below. An empty list of
  // checks would therefore read as "Every requirement holds."
  bool all = true;
  for (const RequirementCheck& c : checkRequirements(require, run)) {
    all = all && c.holds;
    // A failed check has two forms. With a value, the cell tells by how much: a velocity_max
    // missed by 0.12 at two digits reads "no: 0.12 m/s too high", while any other name reads
    // "short". Without a value it reads "no: not known", and the last column then gives the reason
    // in place of the location.
    t.rows.push_back({c.name, c.limit, c.value ? decimals(*c.value, c.digits) : "", c.unit,
                      c.holds   ? "yes"
                      : c.value ? "no: " + decimals(c.by, c.digits) + " " + c.unit +
                                      (c.name == "velocity_max" ? " too high" : " short")
                                : "no: not known",
                      c.value ? c.where : c.why});
  }
  t.notes.push_back(
      std::string(all ? "Every requirement holds." : "Not every requirement holds.") +
      " Each value is compared as printed; the head margin is the pump's head at flow_min less "
      "the pipeline's required head there, on the model.");
  return t;
}

// Serves two uses, the flows already chosen and the flows that would have to be raised, which
// differ only in the title and the reason passed in. Each f.segment must be an index into the
// segments of the same description d, since the segment's number is read from there.
Table largestFlowsTable(const Description& d, const std::vector<LargestFlow>& flows,
                        const std::string& title, const std::string& why) {
  Table t;
  t.id = "largest_flows";
  t.title = title;
  t.columns = {words("segment"), number("carries, one chain", "l/s"),
               number("largest flow described", "l/s"), number("largest flow", "l/s"),
               words("why")};
  // A segment that stands in no section has no computed flow to show, so its "carries" cell is
  // empty and its own reason replaces the caller's.
  for (const LargestFlow& f : flows)
    t.rows.push_back({"segment " + segmentNumber(d, f.segment), f.inPipeline ? flow(f.carries) : "",
                      f.was.text == "auto" ? "auto" : f.was.text, f.chosen.text,
                      f.inPipeline ? why : "stands in no section: the pumps' flow"});
  return t;
}

// Needs both run.network and run.state, read here without a test. The states hold indexes into the
// network's lists, so the two must belong together: a state from another network would give wrong
// names or read past the end.
Table segmentsTable(const DutyRun& run) {
  const hydraulics::Network& net = *run.network;
  Table t;
  t.id = "segments";
  t.title = "The segments at the operating point";
  t.columns = {words("segment"),
               number("Q", "l/s"),
               number("friction loss", "m"),
               number("local losses", "m"),
               number("head loss Hw", "m"),
               number("required head at its start", "m"),
               words("where")};
  // A segment without flow gets "no flow" in the Q column, which is otherwise a number, but its
  // heads are still printed from the state.
  for (const hydraulics::SegmentState& s : run.state->segments) {
    const hydraulics::SegmentDetail& d = s.detail;
    t.rows.push_back({net.segments[s.segment].name, s.flowing ? flow(s.Q) : "no flow",
                      head(d.frictionSum), head(d.localSum), head(d.heads.Hw), head(s.startHead),
                      hydraulics::placeText(net, s.path, s.section)});
  }
  if (!run.state->segments.empty())
    t.notes.push_back(
        "Q is the flow of all the segment's chains; the losses are those of one "
        "chain, which carries Q / bundle.");
  return t;
}

Table pipesTable(const DutyRun& run) {
  const hydraulics::Network& net = *run.network;
  Table t;
  t.id = "pipes";
  t.title = "The pipes";
  t.columns = {words("segment"),
               number("pipe"),
               number("length", "m"),
               number("d", "mm"),
               number("velocity", "m/s"),
               number("Re"),
               words("zone"),
               number("λ"),
               number("friction loss", "m")};
  // A copy, because the suction line's state is kept apart from the pipeline's segments and run is
  // const. Its pipes are appended last and so end the table, while the table of segments does not
  // show them.
  std::vector<hydraulics::SegmentState> segments = run.state->segments;
  if (run.suction && run.suction->lineState) segments.push_back(*run.suction->lineState);
  for (const hydraulics::SegmentState& s : segments) {
    const datafiles::SegmentData& data = net.segments[s.segment].data;
    for (std::size_t j = 0; j < s.detail.pipes.size(); ++j) {
      const hydraulics::PipeDetail& p = s.detail.pipes[j];
      // The details count pipes from 0, but the segment's data and the printed number count from
      // 1, so pipe j of the details matches L(j + 1) and d(j + 1).
      const int i = static_cast<int>(j) + 1;
      // The diameter is held in metres and shown in millimetres: 0.3 prints as 300.0. A segment
      // without flow is marked after its name, and its pipes are still listed.
      t.rows.push_back({net.segments[s.segment].name + (s.flowing ? "" : " (no flow)"),
                        std::to_string(i), decimals(data.L(i), 1), decimals(data.d(i) * 1000.0, 1),
                        decimals(p.v, kVelocity), decimals(p.Re, 0),
                        hydraulics::frictionZoneName(p.zone), decimals(p.lambda, kLambda),
                        head(p.loss)});
    }
  }
  return t;
}

Table connectionsTable(const DutyRun& run) {
  const hydraulics::Network& net = *run.network;
  Table t;
  t.id = "connections";
  t.title = "The connections";
  t.columns = {words("connection"),
               words("type"),
               number("Q", "l/s"),
               number("node head", "m"),
               number("flows added less Q", "l/s"),
               number("head spread", "m"),
               words("balanced"),
               words("where")};
  for (const hydraulics::ConnectionState& c : run.state->connections) {
    const hydraulics::NetworkConnection& nc = net.connections[c.connection];
    // A series connection has no node at which flows must add up or heads must agree, so its two
    // leftover cells stay empty instead of showing a zero that would look like a result.
    const bool series = nc.type == hydraulics::ConnectionKind::kSeries;
    // The reason for a failed balance follows in the same cell. Flow and head are printed by the
    // same helpers as elsewhere, so a leftover under half of the fourth decimal shows as 0.0000.
    t.rows.push_back({nc.name, hydraulics::connectionKindName(nc.type), flow(c.Q), head(c.nodeHead),
                      series ? "" : flow(c.flowImbalance), series ? "" : head(c.headSpread),
                      c.balanced ? "yes" : "no: " + c.why,
                      hydraulics::placeText(net, c.path, c.section)});
  }
  t.notes.push_back(
      "The node head is the common head loss of a parallel connection, the node's "
      "required head of a diverging one, its available head of a converging one, "
      "and the required head at the start of a series connection. The flows added "
      "less Q and the head spread (the largest difference of a flowing pipe's head "
      "from the node head) are what the solve leaves over.");
  return t;
}

// Each pipe of each connection: the flow it carries and its head that the node compares.
Table branchesTable(const DutyRun& run) {
  const hydraulics::Network& net = *run.network;
  Table t;
  t.id = "connection_pipes";
  t.title = "The pipes of the connections";
  t.columns = {words("connection"), number("pipe"),      words("is"),
               number("Q", "l/s"),  number("head", "m"), words("head compared")};
  for (const hydraulics::ConnectionState& c : run.state->connections) {
    const hydraulics::NetworkConnection& nc = net.connections[c.connection];
    // Starts with the words for a series connection; the three tests below replace them for the
    // other types, at most one of them applying.
    const char* compared = "required head at its start";
    if (nc.type == hydraulics::ConnectionKind::kParallel) compared = "head loss";
    if (nc.type == hydraulics::ConnectionKind::kDiverging) compared = "required head";
    if (nc.type == hydraulics::ConnectionKind::kConverging) compared = "available head";
    // Stops at the shorter of the two lists, so a pipe without a computed flow gets no row and the
    // network's list is not read past its end.
    for (std::size_t p = 0; p < c.pipeFlows.size() && p < nc.pipes.size(); ++p) {
      const hydraulics::NetworkPipe& pipe = nc.pipes[p];
      // A pipe of a connection is either a segment or another connection, and pipe.index counts in
      // the list that its kind names. The kind must be looked at first, as the same index means
      // different things in the two lists.
      const std::string is = pipe.kind == hydraulics::NetworkPipe::Kind::kSegment
                                 ? net.segments[pipe.index].name
                                 : net.connections[pipe.index].name;
      // The heads may be fewer than the flows; a pipe beyond their end keeps its row with an empty
      // head cell.
      t.rows.push_back({nc.name, std::to_string(p + 1), is, flow(c.pipeFlows[p]),
                        p < c.pipeHeads.size() ? head(c.pipeHeads[p]) : "", compared});
    }
  }
  t.notes.push_back(
      "In a series connection every pipe carries the connection's flow; in a "
      "parallel connection the pipes' head losses are equal and their flows add "
      "up to it; in a branched connection the branches' heads equal the node's "
      "(a branch whose head at no flow lies beyond it takes none). A fourth pipe "
      "is loaded only, as joincurve loads it.");
  return t;
}

Table nodesTable(const DutyRun& run) {
  Table t;
  t.id = "nodes";
  t.title = "The nodes";
  t.columns = {words("node"), number("head", "m"), words("head kind")};
  // Both kinds of head share one column, so the third cell is needed to read it: a required head
  // and an available head cannot be compared as they stand.
  for (const hydraulics::NodeHead& n : run.state->nodes)
    t.rows.push_back({n.where, head(n.head), n.available ? "available" : "required"});
  return t;
}

Table findingsTable(const DutyRun& run) {
  Table t;
  t.id = "findings";
  t.title = "Findings";
  t.columns = {words("finding"), words("where"), words("what")};
  for (const hydraulics::Finding& f : run.findings)
    t.rows.push_back({kindName(f.kind), f.where, f.why});
  // With no findings the table keeps its headings and says so in a note that quotes the limits
  // used, so the reader sees what the velocities were measured against.
  if (run.findings.empty())
    t.notes.push_back("None: every velocity lies within " + decimals(run.limits.lowestVelocity, 2) +
                      " ... " + decimals(run.limits.highestVelocity, 2) +
                      " m/s, the flow is turbulent everywhere, and the pump works within its "
                      "points.");
  return t;
}

}  // namespace

// Used for the cells and for the numbers inside sentences. With four digits, -0.00004 first
// becomes "-0.0000" and then "0.0000", while -0.0001 keeps its sign because a 1 is among its
// characters. Longer text than the buffer holds would be cut short by snprintf, not written past
// its end.
std::string decimals(double value, int digits) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", digits, value);
  std::string s = buffer;
  // A value that rounds to zero is written without its sign.
  if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

// Puts the tables in their printed order. The tests here also guard the table functions, which
// read their optional values without looking: pumpDuty for the pump's side, state for the
// segments, pipes, connections and nodes. A set state must come with a set network. The table of
// findings is added whatever the run holds.
std::vector<Table> dutyTables(const Description& description, const DutyRun& run) {
  std::vector<Table> tables;
  tables.push_back(pumpTable(run));
  tables.push_back(pointsTable(run));
  tables.push_back(operatingPointTable(run));
  if (run.pumpDuty) tables.push_back(pumpSideTable(run));
  if (description.duty.require) tables.push_back(requirementsTable(*description.duty.require, run));
  // At most one of the two tables appears, so they can share the id "largest_flows". Flows already
  // chosen come first; the flows to raise are shown only where none were chosen.
  if (!run.chosen.empty())
    tables.push_back(largestFlowsTable(description, run.chosen,
                                       "Largest flow rates chosen (largest_flow = \"auto\")",
                                       "a margin above what it carries"));
  else if (run.raise && !run.raise->flows.empty())
    tables.push_back(largestFlowsTable(description, run.raise->flows,
                                       "Largest flow rates to raise, to cover the crossing",
                                       "its curve ends below what it carries"));
  if (run.state) {
    tables.push_back(segmentsTable(run));
    tables.push_back(pipesTable(run));
    // Connections and their pipes go together, both drawn from the same list; a pipeline without
    // connections gets neither.
    if (!run.state->connections.empty()) {
      tables.push_back(connectionsTable(run));
      tables.push_back(branchesTable(run));
    }
    if (!run.state->nodes.empty()) tables.push_back(nodesTable(run));
  }
  tables.push_back(findingsTable(run));
  return tables;
}

Table pipelineCurveTable(const datafiles::Curve& curve) {
  Table t;
  t.id = "pipeline_curve";
  t.title = "The pipeline's curve (HPTSUM.BAS)";
  // Only curves numbered 1 or 2, or lower, carry the column Hrasp. The heading and the cell in
  // each row depend on this same flag, so they cannot fall out of step.
  const bool withHrasp = curve.number <= 2;
  t.columns = {number("I"), number("Q", "l/s"), number("Hpotr", "m")};
  if (withHrasp) t.columns.push_back(number("Hrasp", "m"));
  // Nint counts intervals, so there is one point more than that, and the curve's points are
  // numbered from 1: with Nint = 20 the rows run from 1 to 21.
  for (int I = 1; I <= curve.Nint + 1; ++I) {
    std::vector<std::string> row{std::to_string(I), flow(curve.Q(I)), head(curve.Hpotr(I))};
    if (withHrasp) row.push_back(head(curve.Hrasp(I)));
    t.rows.push_back(std::move(row));
  }
  return t;
}

}  // namespace pipeline

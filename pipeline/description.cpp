// The reader of the pipeline calculation description: the TOML text parsed by toml++, every table
// checked key by key, every number cut out of the text as it is written and read as a typed answer.
#include "description.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "calculation/segcurve.h"
#include "calculation/segdata.h"
#include "calculation/stops.h"
#include "description_text.h"
#include "duty_reader.h"
#include "handbook/fittings.h"
#include "handbook/lookup_error.h"
#include "handbook/tables.h"
#include "handbook/text_file.h"
#include "handbook/units.h"
#include "handbook/water.h"
#include "numbers/fault.h"
#include "numbers/numform.h"
#include "vary_keys.h"

namespace pipeline {

namespace {

// Segment numbers that have data and curve files ("trub1.bas" ... "trub30.bas").
constexpr int kLastSegment = 30;
// The tables of one segment data file.
constexpr std::size_t kMostPipes = 10;
constexpr std::size_t kMostResistances = 20;
// A fitting's count, as the dialogues count: in 16 bits.
constexpr long long kMostFittings = 32767;
// joincurve combines up to four pipes and names sections "SOED1.BAS" ... "SOED15.BAS".
constexpr std::size_t kMostConnectionPipes = 4;
constexpr int kLastSection = 15;
// A written exponent beyond this reads as 0 in a typed answer.
constexpr int kLargestExponent = 306;

// Whole numbers held in 16 bits, as the dialogue stores them.
constexpr long double kLowestWhole = -32768;
constexpr long double kHighestWhole = 32767;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Position {
  int line = 0;
  int column = 0;
};

// The first error found. Thrown inside the reader and caught by parseDescription only.
struct Refusal {
  Position at;
  std::string message;
};

[[noreturn]] void refuse(Position at, std::string message) {
  throw Refusal{at, std::move(message)};
}

Position positionOf(const toml::source_position& p) {
  return {static_cast<int>(p.line), static_cast<int>(p.column)};
}
Position positionOf(const toml::node& node) { return positionOf(node.source().begin); }
Position positionOf(const toml::key& key) { return positionOf(key.source().begin); }

bool earlier(Position a, Position b) {
  return a.line < b.line || (a.line == b.line && a.column < b.column);
}

std::string quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

// The literals of the numbers as they stand in the text, cut out at the places that toml++ reports
// for them. The scan of the text noted where each value written bare starts, by line and column
// and by byte, in the order of the text; a place is found among them by halving, so that finding
// every literal takes time in proportion to the text however many stand on one line.
class Literals {
 public:
  Literals(std::string_view text, std::vector<BareValue> starts)
      : text_(text), starts_(std::move(starts)) {}

  // The literal of the number node at `region`. toml++ reports the end of a value as the column
  // just after its last character, on its line; a number literal is ASCII, so its length in
  // columns is its length in bytes. Where the end is not on the same line, the literal runs up to
  // the first character that ends a TOML value.
  std::string of(const toml::source_region& region) const {
    const std::string_view rest = text_.substr(
        byteOf(static_cast<int>(region.begin.line), static_cast<int>(region.begin.column)));
    std::size_t length = rest.find_first_of(",}] \t#\r\n");
    if (region.end.line == region.begin.line && region.end.column > region.begin.column)
      length = region.end.column - region.begin.column;
    return std::string(rest.substr(0, length));
  }

 private:
  // The byte at line `line`, column `column` (from 1, in UTF-8 code points); the end of the text
  // where it has no such place.
  std::size_t byteOf(int line, int column) const {
    const auto at = std::lower_bound(starts_.begin(), starts_.end(), std::pair(line, column),
                                     [](const BareValue& v, std::pair<int, int> place) {
                                       return std::pair(v.line, v.column) < place;
                                     });
    if (at != starts_.end() && at->line == line && at->column == column) return at->offset;
    // Not a place the scan noted (the scan notes every value written bare of a text that toml++
    // takes): counted from the start.
    std::size_t i = 0;
    for (int l = 1; l < line && i < text_.size(); ++i)
      if (text_[i] == '\n') ++l;
    for (int c = 1; c < column && i < text_.size() && text_[i] != '\n'; ++c) {
      ++i;
      while (i < text_.size() && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
  }

  std::string_view text_;
  std::vector<BareValue> starts_;
};

// Refuses the literals that TOML reads otherwise than a typed answer.
void checkLiteral(const std::string& text, Position at) {
  if (text.find('_') != std::string::npos)
    refuse(at, quoted(text) + ": a typed answer has no digit separators '_'");
  std::string_view body = text;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) body.remove_prefix(1);
  if (body.size() >= 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'o' || body[1] == 'b'))
    refuse(at, quoted(text) + ": a typed answer has no 0x, 0o or 0b prefix; write it in decimal");
  if (body.starts_with("inf") || body.starts_with("nan"))
    refuse(at, quoted(text) + " is no number that can be typed");
  const std::size_t e = body.find_first_of("eE");
  if (e == std::string_view::npos) return;
  std::size_t i = e + 1;
  if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
  int exponent = 0;
  for (; i < body.size() && exponent <= kLargestExponent; ++i)
    exponent = exponent * 10 + (body[i] - '0');
  if (exponent > kLargestExponent)
    refuse(at, quoted(text) + ": a typed answer reads an exponent beyond +-306 as 0");
}

// The number as the dialogue stores a whole number: rounded to the nearest, halves to even.
long double rounded(const Number& n) { return std::nearbyint(n.value); }

// "'30.6' (31 when rounded)", or "'31'" for a literal of a whole value.
std::string shownWhole(const Number& n) {
  const long double r = rounded(n);
  if (r == n.value) return quoted(n.text);
  return quoted(n.text) + " (" + std::to_string(static_cast<long long>(r)) + " when rounded)";
}

Position positionOf(const Number& n) { return {n.line, n.column}; }

// Refuses the value `n` at its place when segcurve will refuse it (`why`), naming where it stands.
void refuseIf(const Number& n, const std::string& where, const std::optional<std::string>& why) {
  if (why) refuse(positionOf(n), where + ": " + *why);
}

// The answer as the dialogue stores it into a real.
float stored(const Number& n) { return numbers::toReal(n.value); }

// Refuses the liquid's values that segcurve will refuse: a density, viscosity or largest flow
// rate below 0, a bundle count below 1.
void refuseImpossibleLiquid(const Liquid& l, const std::string& where) {
  refuseIf(l.density, where, calculation::densityRefused(stored(l.density)));
  refuseIf(l.viscosity, where, calculation::viscosityRefused(stored(l.viscosity)));
  refuseIf(l.largestFlow, where, calculation::largestFlowRefused(stored(l.largestFlow)));
  refuseIf(l.bundle, where, calculation::bundleRefused(numbers::toInt(l.bundle.value)));
}

// An answer that the description leaves out: the text the dialogue is given for it.
Number defaultAnswer(std::string text, long double value) {
  return Number{std::move(text), 0, 0, value};
}

// A number as the dialogue is given it, from a value of the handbook.
Number answerNumber(const handbook::Answer& answer, Position at) {
  return Number{answer.text, at.line, at.column, answer.value};
}

// Where the values of a description that varies stand in its tree: the tables of its segments (in
// the order of the file), its [pump] table, and the nodes of each [[vary]] key's values.
struct VaryNodes {
  std::vector<const toml::table*> segments;
  const toml::table* pump = nullptr;
  std::vector<std::vector<const toml::node*>> values;
};

// A value put into a table of the description in place of its own (a variant's): the table, the
// key, and the value's node (in the [[vary]] table that gives it), or none where the key is to be
// taken as left out.
struct PutValue {
  const toml::table* table = nullptr;
  std::string_view key;
  const toml::node* node = nullptr;
};

class Reader {
 public:
  // `base` is the folder of the description, where the user's catalogues are found; what is
  // looked up is noted in `lookedUp`. A segment is read with the values of `put` in place of its
  // own.
  Reader(const Literals& literals, handbook::Tables& tables, std::string base,
         std::vector<LookedUp>& lookedUp, std::span<const PutValue> put = {})
      : literals_(literals),
        tables_(tables),
        base_(std::move(base)),
        lookedUp_(lookedUp),
        put_(put) {}

  // The description; `sources` receives the tables of its segments and its [pump] table and the
  // nodes of the values of each [[vary]] key, for its variants.
  Description description(const toml::table& root, VaryNodes& sources) const {
    refuseUnknownKeys(root,
                      {"catalogues", "liquid", "segment", "connection", "pipeline", "pump",
                       "suction", "limits", "project", "require", "vary"},
                      "the description");
    Description d;
    if (const toml::node* node = root.get("catalogues")) catalogues(*node);
    if (const toml::node* node = root.get("liquid"))
      d.liquid = commonLiquid(table(*node, "liquid"));
    if (const toml::node* node = root.get("segment")) {
      std::map<long double, int> lineOfNumber;
      for (const toml::table* t : tables(*node, "segment")) {
        d.segments.push_back(segment(*t, d.liquid, lineOfNumber));
        sources.segments.push_back(t);
      }
    }
    if (const toml::node* node = root.get("connection")) {
      for (const toml::table* t : tables(*node, "connection"))
        d.connections.push_back(connection(*t, d.connections.size() + 1));
    }
    if (const toml::node* node = root.get("pipeline"))
      d.pipeline = pipeline(table(*node, "pipeline"));
    std::variant<DutyTables, DutyRefusal> duty = readDutyTables(root, d);
    if (const auto* r = std::get_if<DutyRefusal>(&duty)) refuse({r->line, r->column}, r->message);
    d.duty = std::get<DutyTables>(std::move(duty));
    if (d.segments.empty() && d.connections.empty() && !d.pipeline)
      refuse({1, 1},
             "the description computes nothing: it needs a [[segment]], a [[connection]] "
             "or a [pipeline]");
    if (const toml::node* node = root.get("pump")) sources.pump = node->as_table();
    if (const toml::node* node = root.get("vary")) d.vary = vary(*node, d, sources);
    return d;
  }

  // ---- The values that vary ----

  // The values to put in for the picks that concern segment `s` (none where no pick does).
  static std::vector<PutValue> segmentValues(const Description& d, const VaryNodes& sources,
                                             std::size_t s, std::span<const Pick> picks) {
    std::vector<PutValue> put;
    for (const Pick& pick : picks) {
      const VaryKey& key = d.vary[pick.key];
      if (key.path.kind == KeyPath::Kind::kPump || key.path.segment != s) continue;
      const toml::node* node = sources.values[pick.key][pick.value];
      const toml::table& segment = *sources.segments[s];
      switch (key.path.kind) {
        case KeyPath::Kind::kSegment:
          put.push_back({&segment, key.path.leaf, node});
          break;
        case KeyPath::Kind::kPipe:
        case KeyPath::Kind::kResistance: {
          const bool pipe = key.path.kind == KeyPath::Kind::kPipe;
          const toml::table* item = segment.get(pipe ? "pipes" : "resistances")
                                        ->as_array()
                                        ->get(key.path.item)
                                        ->as_table();
          if (pipe && key.path.leaf == "diameter") {
            // The inside diameter however it is written: the size ('pipe') or the diameter.
            put.push_back({item, key.sizes ? "pipe" : "diameter", node});
            put.push_back({item, key.sizes ? "diameter" : "pipe", nullptr});
          } else {
            put.push_back({item, key.path.leaf, node});
          }
          break;
        }
        case KeyPath::Kind::kPump:
          break;
      }
    }
    return put;
  }

  static std::vector<PumpValue> pumpValues(const Description& d, const VaryNodes& sources,
                                           std::span<const Pick> picks) {
    std::vector<PumpValue> put;
    for (const Pick& pick : picks) {
      const VaryKey& key = d.vary[pick.key];
      if (key.path.kind == KeyPath::Kind::kPump)
        put.push_back({key.path.leaf, sources.values[pick.key][pick.value]});
    }
    return put;
  }

  // Segment `s` with the picks' values in place, read as the description reads it.
  Segment segmentWith(const Description& d, const VaryNodes& sources, std::size_t s,
                      std::span<const Pick> picks) const {
    const std::vector<PutValue> put = segmentValues(d, sources, s, picks);
    std::vector<LookedUp> unused;
    std::map<long double, int> lineOfNumber;
    return Reader(literals_, tables_, base_, unused, put)
        .segment(*sources.segments[s], d.liquid, lineOfNumber);
  }

  PumpTable pumpWith(const Description& d, const VaryNodes& sources,
                     std::span<const Pick> picks) const {
    std::variant<PumpTable, DutyRefusal> read =
        readPumpTable(*sources.pump, d, pumpValues(d, sources, picks));
    if (const auto* r = std::get_if<DutyRefusal>(&read)) refuse({r->line, r->column}, r->message);
    return std::get<PumpTable>(std::move(read));
  }

  std::vector<VaryKey> vary(const toml::node& node, const Description& d,
                            VaryNodes& sources) const {
    KeyShape shape;
    for (std::size_t i = 0; i < d.segments.size(); ++i) {
      const toml::node* written = sources.segments[i]->get("resistances");
      shape.segments.push_back({static_cast<int>(rounded(d.segments[i].number)),
                                d.segments[i].pipes.size(),
                                written && written->is_array() ? written->as_array()->size() : 0});
    }
    shape.pump = sources.pump != nullptr;
    std::vector<VaryKey> keys;
    const std::vector<const toml::table*> list = tables(node, "vary");
    for (std::size_t k = 0; k < list.size(); ++k) {
      const toml::table& t = *list[k];
      const std::string where = "vary " + std::to_string(k + 1);
      refuseUnknownKeys(t, {"key", "values", "pipes", "cost_per_m"}, where);
      VaryKey v;
      const toml::node& keyNode = required(t, "key", where);
      const Position at = positionOf(keyNode);
      const toml::value<std::string>* keyText = keyNode.as_string();
      if (keyText == nullptr)
        refuse(at,
               "'key' must be a text: the path of the value that varies "
               "(\"segment.3.pipes.1.diameter\")");
      v.key = keyText->get();
      v.line = at.line;
      v.column = at.column;
      std::variant<KeyPath, std::string> path = resolveKey(v.key, shape);
      if (const auto* why = std::get_if<std::string>(&path)) refuse(at, where + ": " + *why);
      v.path = std::get<KeyPath>(std::move(path));
      for (std::size_t j = 0; j < keys.size(); ++j)
        if (keys[j].key == v.key)
          refuse(at, where + ": '" + v.key + "' varies already (vary " + std::to_string(j + 1) +
                         ", line " + std::to_string(keys[j].line) + ")");
      const bool diameter = v.path.kind == KeyPath::Kind::kPipe && v.path.leaf == "diameter";
      const toml::node* values = t.get("values");
      const toml::node* pipes = t.get("pipes");
      if (values != nullptr && pipes != nullptr)
        refuse(positionOf(*pipes), where + ": give either 'values' or 'pipes', not both");
      if (values == nullptr && pipes == nullptr)
        refuse(positionOf(t), where + ": missing 'values'" +
                                  (diameter ? " (or 'pipes', the sizes of the pipe)" : ""));
      if (pipes != nullptr && !diameter)
        refuse(positionOf(*pipes),
               where + ": 'pipes' gives pipe sizes, which only a pipe's diameter takes");
      v.sizes = pipes != nullptr;
      const char* name = v.sizes ? "pipes" : "values";
      const toml::array& given = array(v.sizes ? *pipes : *values, name);
      if (given.empty()) refuse(positionOf(given), where + ": '" + name + "' is empty");
      std::vector<Number> costs;
      if (const toml::node* cost = t.get("cost_per_m")) {
        if (!diameter)
          refuse(positionOf(*cost), where +
                                        ": 'cost_per_m' is the cost of a metre of pipe: it goes "
                                        "with a pipe's diameter");
        const toml::array& each = array(*cost, "cost_per_m");
        if (each.size() != given.size())
          refuse(positionOf(*cost), where + ": 'cost_per_m' holds " + std::to_string(each.size()) +
                                        " costs, '" + name + "' " + std::to_string(given.size()) +
                                        ": one for each");
        for (const toml::node& c : each) {
          Number n = real(c, "a cost");
          if (n.value < 0) refuse(positionOf(n), "the cost " + quoted(n.text) + " is below 0");
          costs.push_back(std::move(n));
        }
      }
      bool bare = !v.sizes;
      std::vector<const toml::node*> nodes;
      for (std::size_t j = 0; j < given.size(); ++j) {
        const toml::node& e = given[j];
        VaryValue value;
        value.line = positionOf(e).line;
        value.column = positionOf(e).column;
        if (const toml::value<std::string>* text = e.as_string()) {
          value.shown = text->get();
          bare = false;
        } else if (v.sizes || !e.is_number()) {
          refuse(positionOf(e), v.sizes ? "'pipes' must hold pipe sizes as texts (\"159x4.5\", "
                                          "\"DN100 water-gas\")"
                                        : "'values' must hold numbers, or texts of a number "
                                          "and its unit");
        } else {
          value.shown = literals_.of(e.source());
        }
        if (!costs.empty()) value.costPerMetre = static_cast<double>(costs[j].value);
        v.values.push_back(std::move(value));
        nodes.push_back(&e);
      }
      v.unit = bare ? keyUnit(v.path) : "";
      v.numbers = bare;
      keys.push_back(std::move(v));
      sources.values.push_back(std::move(nodes));
    }
    // Each value read in place, the others as written.
    Description withKeys = d;
    withKeys.vary = keys;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      for (std::size_t j = 0; j < keys[k].values.size(); ++j) {
        const Pick pick{k, j};
        const VaryValue& value = keys[k].values[j];
        try {
          if (keys[k].path.kind == KeyPath::Kind::kPump)
            pumpWith(withKeys, sources, {&pick, 1});
          else
            segmentWith(withKeys, sources, keys[k].path.segment, {&pick, 1});
        } catch (const Refusal& r) {
          if (r.at.line == value.line && r.at.column == value.column) throw;
          refuse({value.line, value.column},
                 "vary " + std::to_string(k + 1) + ": with " + keys[k].key + " = " + value.shown +
                     ": " + r.message + " (line " + std::to_string(r.at.line) + ")");
        }
      }
    }
    // Sizes given without 'cost_per_m' cost what their catalogue says a metre costs (its column
    // cost_per_m): every size of the key priced so, or none.
    for (VaryKey& v : keys) {
      if (!v.sizes || v.values.front().costPerMetre) continue;
      const VaryValue* priced = nullptr;
      const VaryValue* unpriced = nullptr;
      for (VaryValue& value : v.values) {
        handbook::PipeBySize found;
        try {
          found = handbook::pipeBySize(value.shown, tables_);
        } catch (const handbook::LookupError& e) {
          refuse({value.line, value.column}, e.what());
        }
        if (found.costPerMetre) value.costPerMetre = static_cast<double>(*found.costPerMetre);
        (found.costPerMetre ? priced : unpriced) = &value;
      }
      if (priced && unpriced)
        refuse({unpriced->line, unpriced->column},
               "'" + unpriced->shown + "' has no cost_per_m in a catalogue, and '" + priced->shown +
                   "' has one: give the key's 'cost_per_m', one for each size");
    }
    // A cost counted from every diameter that varies, or from none.
    const VaryKey* costed = nullptr;
    const VaryKey* notCosted = nullptr;
    for (const VaryKey& v : keys) {
      if (v.path.kind != KeyPath::Kind::kPipe || v.path.leaf != "diameter") continue;
      (v.values.front().costPerMetre ? costed : notCosted) = &v;
      if (costed && notCosted)
        refuse({notCosted->line, notCosted->column},
               "'" + notCosted->key + "' gives no 'cost_per_m' and '" + costed->key +
                   "' does: give the costs of every diameter that varies, or of none (then the "
                   "cost is the pipes' volume)");
    }
    return keys;
  }

 private:
  // ---- Tables and keys ----

  // Refuses the earliest key of `t` in the file that is not one of `known`.
  static void refuseUnknownKeys(const toml::table& t, std::initializer_list<std::string_view> known,
                                const std::string& where) {
    const toml::key* first = nullptr;
    for (auto&& [key, value] : t) {
      if (std::find(known.begin(), known.end(), key.str()) != known.end()) continue;
      if (first == nullptr || earlier(positionOf(key), positionOf(*first))) first = &key;
    }
    if (first != nullptr)
      refuse(positionOf(*first), "unknown key " + quoted(first->str()) + " in " + where);
  }

  // The value of `key` in `t`: its own, or the one put in its place.
  const toml::node* get(const toml::table& t, std::string_view key) const {
    for (const PutValue& p : put_)
      if (p.table == &t && p.key == key) return p.node;
    return t.get(key);
  }

  const toml::node& required(const toml::table& t, std::string_view key,
                             const std::string& where) const {
    const toml::node* node = get(t, key);
    if (node == nullptr) refuse(positionOf(t), where + ": missing " + quoted(key));
    return *node;
  }

  static const toml::table& table(const toml::node& node, std::string_view key) {
    const toml::table* t = node.as_table();
    if (t == nullptr) refuse(positionOf(node), quoted(key) + " must be a table");
    return *t;
  }

  static const toml::array& array(const toml::node& node, std::string_view key) {
    const toml::array* a = node.as_array();
    if (a == nullptr) refuse(positionOf(node), quoted(key) + " must be an array");
    return *a;
  }

  // The tables of an array of tables, [[key]] (or an array of inline tables).
  static std::vector<const toml::table*> tables(const toml::node& node, std::string_view key) {
    const std::string message =
        quoted(key) + " must be an array of tables: write [[" + std::string(key) + "]]";
    const toml::array* a = node.as_array();
    if (a == nullptr) refuse(positionOf(node), message);
    std::vector<const toml::table*> out;
    for (const toml::node& element : *a) {
      if (!element.is_table()) refuse(positionOf(element), message);
      out.push_back(element.as_table());
    }
    return out;
  }

  // ---- Numbers ----

  // The number at `node`, called `name` in the type error ("'density'").
  Number number(const toml::node& node, const std::string& name) const {
    const Position at = positionOf(node);
    if (!node.is_integer() && !node.is_floating_point()) refuse(at, name + " must be a number");
    std::string text = literals_.of(node.source());
    checkLiteral(text, at);
    const long double value = numbers::parseNumber(text);
    return Number{std::move(text), at.line, at.column, value};
  }

  // A number that the dialogue stores into a real: within the single-precision range (values that
  // round down to the largest single included).
  Number real(const toml::node& node, const std::string& name) const {
    Number n = number(node, name);
    const long double limit = static_cast<long double>(FLT_MAX) + std::ldexp(1.0L, 103);
    if (!(std::fabs(n.value) < limit))
      refuse(positionOf(n), quoted(n.text) + " is beyond the single-precision range");
    return n;
  }

  // A number that the dialogue stores into a 16-bit whole number.
  Number whole(const toml::node& node, const std::string& name) const {
    Number n = number(node, name);
    const long double r = rounded(n);
    if (!(r >= kLowestWhole && r <= kHighestWhole))
      refuse(positionOf(n), quoted(n.text) + " is beyond the whole numbers -32768 ... 32767");
    return n;
  }

  Number realKey(const toml::table& t, std::string_view key, const std::string& where) const {
    return real(required(t, key, where), quoted(key));
  }
  Number wholeKey(const toml::table& t, std::string_view key, const std::string& where) const {
    return whole(required(t, key, where), quoted(key));
  }

  // ---- Values looked up or converted ----

  // What `work` returns, a LookupError of the handbook refused at `at`.
  template <typename Work>
  static decltype(auto) lookUp(Position at, Work&& work) {
    try {
      return work();
    } catch (const handbook::LookupError& e) {
      refuse(at, e.what());
    }
  }

  void note(Position at, const std::string& where, std::string what) const {
    lookedUp_.push_back({at.line, where, std::move(what)});
  }

  // A value of `quantity` at `node`: a number in the dialogue's unit, or a text of a number and
  // its unit, converted ("p1 \"2.5 bar\" = 250 kPa" is noted for `where`).
  Number quantity(const toml::node& node, std::string_view key, handbook::Quantity quantity,
                  const std::string& where) const {
    const toml::value<std::string>* text = node.as_string();
    if (text == nullptr) return real(node, quoted(key));
    const Position at = positionOf(node);
    const std::string& written = text->get();
    const handbook::Converted c = lookUp(at, [&] { return handbook::convert(written, quantity); });
    if (c.changed)
      note(at, where,
           std::string(key) + " \"" + written + "\" = " + c.answer.text + " " +
               std::string(handbook::dialogueUnit(quantity)));
    return answerNumber(c.answer, at);
  }

  Number quantityKey(const toml::table& t, std::string_view key, handbook::Quantity quantity,
                     const std::string& where) const {
    return this->quantity(required(t, key, where), key, quantity, where);
  }

  // The user's catalogues, beside the description unless the path says otherwise.
  void catalogues(const toml::node& node) const {
    for (const toml::node& element : array(node, "catalogues")) {
      const toml::value<std::string>* file = element.as_string();
      if (file == nullptr)
        refuse(positionOf(element), "'catalogues' must hold the names of catalogue files");
      std::string path = file->get();
      if (!path.starts_with("/") && !base_.empty()) path = base_ + "/" + path;
      lookUp(positionOf(element), [&] { tables_.addCatalogue(path); });
    }
  }

  // ---- The liquid ----

  // Liquid water at the temperature of water = { temperature }: its density and viscosity as
  // the dialogue is given them, noted for `where`.
  struct WaterKeys {
    Water water;
    Number density;
    Number viscosity;
  };

  WaterKeys water(const toml::node& node, const std::string& where) const {
    const toml::table& t = table(node, "water");
    refuseUnknownKeys(t, {"temperature"}, where + ", water");
    const Number temperature = real(required(t, "temperature", where + ", water"), "'temperature'");
    const Position at = positionOf(temperature);
    const handbook::WaterAnswers a =
        lookUp(at, [&] { return handbook::waterAnswers(temperature.value, temperature.text); });
    note(at, where, a.shown);
    return {Water{temperature, a.vapourPressure}, answerNumber(a.density, at),
            answerNumber(a.viscosity, at)};
  }

  // largest_flow: a flow rate, or "auto" (chosen later to cover the pump's operating point).
  Number largestFlow(const toml::node& node, const std::string& where, bool& chosen) const {
    const toml::value<std::string>* text = node.as_string();
    chosen = text != nullptr && text->get() == "auto";
    if (!chosen) return quantity(node, "largest_flow", handbook::Quantity::kFlow, where);
    const Position at = positionOf(node);
    return Number{"auto", at.line, at.column, 0};
  }

  // Refuses 'density' or 'viscosity' beside 'water' in the liquid table `t`.
  static void refuseBesideWater(const toml::table& t, const std::string& where) {
    for (std::string_view key : {"density", "viscosity"}) {
      if (const toml::node* node = t.get(key))
        refuse(positionOf(*node),
               where + ": give either 'water' or 'density' and 'viscosity', not both");
    }
  }

  Liquid commonLiquid(const toml::table& t) const {
    refuseUnknownKeys(t, {"density", "viscosity", "water", "largest_flow", "bundle"}, "liquid");
    Liquid l;
    if (const toml::node* node = t.get("water")) {
      refuseBesideWater(t, "liquid");
      WaterKeys w = water(*node, "liquid");
      l.density = w.density;
      l.viscosity = w.viscosity;
      l.water = w.water;
    } else {
      l.density = quantityKey(t, "density", handbook::Quantity::kDensity, "liquid");
      l.viscosity = quantityKey(t, "viscosity", handbook::Quantity::kViscosity, "liquid");
    }
    l.largestFlow = largestFlow(required(t, "largest_flow", "liquid"), "liquid", l.autoLargestFlow);
    const toml::node* bundle = t.get("bundle");
    l.bundle = bundle ? whole(*bundle, "'bundle'") : defaultAnswer("1", 1);
    refuseImpossibleLiquid(l, "liquid");
    return l;
  }

  // A segment's liquid: each key from its own liquid table `own` (when it has one), else from
  // [liquid]; a key that neither gives is missing at the segment `t`. Its water is the one that
  // gives both its density and its viscosity.
  Liquid segmentLiquid(const toml::table& t, const toml::table* own,
                       const std::optional<Liquid>& common, const std::string& where) const {
    const std::string liquidWhere = where + ", liquid";
    if (own != nullptr)
      refuseUnknownKeys(*own, {"density", "viscosity", "water", "largest_flow", "bundle"},
                        liquidWhere);
    auto fromCommon = [&](std::string_view key, Number Liquid::*member) {
      if (!common)
        refuse(positionOf(t),
               where + ": missing " + quoted(key) + " (in its liquid or in [liquid])");
      return (*common).*member;
    };
    auto take = [&](std::string_view key, handbook::Quantity quantity, Number Liquid::*member) {
      if (own != nullptr) {
        if (const toml::node* node = own->get(key))
          return this->quantity(*node, key, quantity, liquidWhere);
      }
      return fromCommon(key, member);
    };
    Liquid l;
    const toml::node* ownWater = own != nullptr ? own->get("water") : nullptr;
    if (ownWater != nullptr) {
      refuseBesideWater(*own, liquidWhere);
      WaterKeys w = water(*ownWater, liquidWhere);
      l.density = w.density;
      l.viscosity = w.viscosity;
      l.water = w.water;
    } else {
      l.density = take("density", handbook::Quantity::kDensity, &Liquid::density);
      l.viscosity = take("viscosity", handbook::Quantity::kViscosity, &Liquid::viscosity);
      const bool ownDensity = own != nullptr && own->get("density") != nullptr;
      const bool ownViscosity = own != nullptr && own->get("viscosity") != nullptr;
      if (!ownDensity && !ownViscosity && common) l.water = common->water;
    }
    const toml::node* ownFlow = own != nullptr ? own->get("largest_flow") : nullptr;
    if (ownFlow != nullptr) {
      l.largestFlow = largestFlow(*ownFlow, liquidWhere, l.autoLargestFlow);
    } else {
      l.largestFlow = fromCommon("largest_flow", &Liquid::largestFlow);
      l.autoLargestFlow = common->autoLargestFlow;
    }
    const toml::node* bundle = own != nullptr ? own->get("bundle") : nullptr;
    if (bundle != nullptr)
      l.bundle = whole(*bundle, "'bundle'");
    else
      l.bundle = common ? common->bundle : defaultAnswer("1", 1);
    refuseImpossibleLiquid(l, liquidWhere);
    return l;
  }

  // ---- Segments ----

  // A roughness: a number in mm, a text of a number and its unit, or the name of a material of
  // the roughness table.
  Number roughness(const toml::node& node, const std::string& where) const {
    const toml::value<std::string>* text = node.as_string();
    if (text == nullptr || handbook::beginsWithNumber(text->get()))
      return quantity(node, "roughness", handbook::Quantity::kRoughness, where);
    const Position at = positionOf(node);
    const handbook::NamedValue& row = lookUp(
        at, [&]() -> const handbook::NamedValue& { return tables_.roughness().find(text->get()); });
    const handbook::Answer a = lookUp(at, [&] { return handbook::answerOf(row.value); });
    note(at, where,
         row.name + ": \xCE\x94 = " + a.text + " mm" +
             (row.source.empty() ? "" : " (" + row.source + ")"));
    return answerNumber(a, at);
  }

  // A pipe's inside diameter: 'diameter' (mm, or with its unit) or 'pipe' (by size).
  Number diameter(const toml::table& p, const std::string& where) const {
    const toml::node* diameter = get(p, "diameter");
    const toml::node* pipe = get(p, "pipe");
    if (diameter != nullptr && pipe != nullptr)
      refuse(positionOf(*pipe), where + ": give either 'diameter' or 'pipe', not both");
    if (diameter != nullptr)
      return quantity(*diameter, "diameter", handbook::Quantity::kDiameter, where);
    if (pipe == nullptr) refuse(positionOf(p), where + ": missing 'diameter' (or 'pipe')");
    const toml::value<std::string>* size = pipe->as_string();
    const Position at = positionOf(*pipe);
    if (size == nullptr)
      refuse(at,
             "'pipe' must be a text: outside x wall (\"159x4.5\") or a size and its "
             "catalogue (\"DN100 water-gas\")");
    const handbook::PipeBySize found =
        lookUp(at, [&] { return handbook::pipeBySize(size->get(), tables_); });
    note(at, where, found.shown);
    return answerNumber(found.inside, at);
  }

  // The fittings of the array at `node`, each at the diameter it gives, else at `diameter`;
  // where that is none, `why` says why it must be given.
  void fittings(const toml::node& node, const std::string& where,
                const std::optional<Number>& diameter, const std::string& why,
                std::vector<handbook::FittingUse>& uses) const {
    const toml::array& list = array(node, "fittings");
    for (std::size_t k = 0; k < list.size(); ++k) {
      const toml::table& f =
          element(list[k], "'fittings' must hold tables { kind, count, diameter }");
      const std::string at = where + ", fitting " + std::to_string(k + 1);
      refuseUnknownKeys(f, {"kind", "count", "diameter"}, at);
      handbook::FittingUse use;
      const toml::node& kind = required(f, "kind", at);
      const toml::value<std::string>* name = kind.as_string();
      if (name == nullptr)
        refuse(positionOf(kind), "'kind' must be a text: the name of a fitting (\"bend 90\")");
      lookUp(positionOf(kind), [&] { tables_.fittings().find(name->get()); });
      use.kind = name->get();
      if (const toml::node* count = f.get("count")) {
        const toml::value<int64_t>* n = count->as_integer();
        if (n == nullptr || n->get() < 1 || n->get() > kMostFittings)
          refuse(positionOf(*count), "'count' must be a whole number of 1 ... 32767");
        use.count = static_cast<long double>(n->get());
      }
      if (const toml::node* d = f.get("diameter")) {
        const Number n = quantity(*d, "diameter", handbook::Quantity::kDiameter, at);
        use.diameter = {n.text, n.value};
      } else if (diameter) {
        use.diameter = {diameter->text, diameter->value};
      } else {
        refuse(positionOf(f), at + ": give its 'diameter': " + why);
      }
      use.line = positionOf(f).line;
      use.column = positionOf(f).column;
      uses.push_back(std::move(use));
    }
  }

  // A segment, named by its number, of the table `t`; a number described before is refused.
  Segment segment(const toml::table& t, const std::optional<Liquid>& common,
                  std::map<long double, int>& lineOfNumber) const {
    Segment s;
    s.line = positionOf(t).line;
    s.number = wholeKey(t, "number", "segment");
    const long double n = rounded(s.number);
    if (n < 1 || n > kLastSegment)
      refuse(positionOf(s.number),
             "segment number " + shownWhole(s.number) + " is outside 1 ... 30");
    const std::string where = "segment " + std::to_string(static_cast<int>(n));
    if (const auto [it, added] = lineOfNumber.emplace(n, s.line); !added)
      refuse(positionOf(s.number),
             where + " is described twice (first at line " + std::to_string(it->second) + ")");
    refuseUnknownKeys(
        t, {"number", "z1", "z2", "p1", "p2", "pipes", "resistances", "fittings", "liquid"}, where);
    s.z1 = quantityKey(t, "z1", handbook::Quantity::kHead, where);
    s.z2 = quantityKey(t, "z2", handbook::Quantity::kHead, where);
    s.p1 = quantityKey(t, "p1", handbook::Quantity::kPressure, where);
    s.p2 = quantityKey(t, "p2", handbook::Quantity::kPressure, where);

    // The pipes, and the fittings each names at its diameter.
    std::vector<handbook::FittingUse> pipeFittings;
    const toml::array& pipes = array(required(t, "pipes", where), "pipes");
    if (pipes.size() > kMostPipes)
      refuse(positionOf(pipes[kMostPipes]), where + ": more than 10 pipes");
    for (std::size_t i = 0; i < pipes.size(); ++i) {
      const toml::table& p =
          element(pipes[i], "'pipes' must hold tables { length, diameter, roughness }");
      const std::string at = where + ", pipe " + std::to_string(i + 1);
      refuseUnknownKeys(p, {"length", "diameter", "pipe", "roughness", "fittings"}, at);
      Pipe pipe;
      pipe.length = quantityKey(p, "length", handbook::Quantity::kLength, at);
      refuseIf(pipe.length, at, calculation::lengthRefused(stored(pipe.length)));
      pipe.diameter = diameter(p, at);
      refuseIf(pipe.diameter, at, calculation::diameterRefused(stored(pipe.diameter)));
      pipe.roughness = roughness(required(p, "roughness", at), at);
      refuseIf(pipe.roughness, at, calculation::roughnessRefused(stored(pipe.roughness)));
      pipe.line = positionOf(p).line;
      if (const toml::node* f = p.get("fittings"))
        fittings(*f, at, pipe.diameter, "", pipeFittings);
      s.pipes.push_back(std::move(pipe));
    }

    const toml::node* resistancesNode = t.get("resistances");
    const toml::node* fittingsNode = t.get("fittings");
    if (resistancesNode == nullptr && fittingsNode == nullptr && pipeFittings.empty())
      required(t, "resistances", where);
    if (resistancesNode != nullptr) {
      const toml::array& resistances = array(*resistancesNode, "resistances");
      if (resistances.size() > kMostResistances)
        refuse(positionOf(resistances[kMostResistances]), where + ": more than 20 resistances");
      for (std::size_t j = 0; j < resistances.size(); ++j) {
        const toml::table& r =
            element(resistances[j], "'resistances' must hold tables { zeta, diameter }");
        const std::string at = where + ", resistance " + std::to_string(j + 1);
        refuseUnknownKeys(r, {"zeta", "diameter"}, at);
        s.resistances.push_back({realKey(r, "zeta", at),
                                 quantityKey(r, "diameter", handbook::Quantity::kDiameter, at),
                                 positionOf(r).line});
      }
    }

    // The segment's own fittings, at the diameter of its pipes where they have one.
    std::vector<handbook::FittingUse> uses;
    if (fittingsNode != nullptr) {
      std::optional<Number> shared;
      std::string why = "the segment has no pipe";
      for (const Pipe& pipe : s.pipes) {
        if (!shared) {
          shared = pipe.diameter;
        } else if (numbers::toReal(shared->value) != numbers::toReal(pipe.diameter.value)) {
          shared.reset();
          why = "the segment's pipes differ in diameter";
          break;
        }
      }
      fittings(*fittingsNode, where, shared, why, uses);
    }
    uses.insert(uses.end(), pipeFittings.begin(), pipeFittings.end());
    if (!uses.empty()) {
      const std::vector<handbook::FittingResistance> made = lookUp(
          positionOf(t), [&] { return handbook::fittingResistances(uses, tables_.fittings()); });
      if (s.resistances.size() + made.size() > kMostResistances)
        refuse(positionOf(t),
               where + ": more than 20 resistances: " + std::to_string(s.resistances.size()) +
                   " written and " + std::to_string(made.size()) +
                   " of fittings (fittings of one kind at one diameter make one)");
      for (const handbook::FittingResistance& r : made) {
        const Position at{r.line, r.column};
        note(at, where, r.shown);
        s.resistances.push_back({answerNumber(r.zeta, at), answerNumber(r.diameter, at), r.line});
      }
    }
    if (s.resistances.empty())
      refuse(resistancesNode != nullptr ? positionOf(*resistancesNode) : positionOf(t),
             where + ": no resistances; the dialogue asks at least one");
    for (std::size_t j = 0; j < s.resistances.size(); ++j)
      refuseIf(s.resistances[j].diameter, where + ", resistance " + std::to_string(j + 1),
               calculation::diameterRefused(stored(s.resistances[j].diameter), true));

    const toml::node* own = t.get("liquid");
    s.liquid = segmentLiquid(t, own != nullptr ? &table(*own, "liquid") : nullptr, common, where);
    return s;
  }

  static const toml::table& element(const toml::node& node, const std::string& message) {
    const toml::table* t = node.as_table();
    if (t == nullptr) refuse(positionOf(node), message);
    return *t;
  }

  // ---- Connections ----

  Connection connection(const toml::table& t, std::size_t place) const {
    const std::string where = "connection " + std::to_string(place);
    refuseUnknownKeys(t, {"type", "pipes", "save", "bound"}, where);
    Connection c;
    c.line = positionOf(t).line;

    const toml::node* type = t.get("type");
    if (type != nullptr) c.type = connectionType(*type);

    const toml::array& pipes = array(required(t, "pipes", where), "pipes");
    if (pipes.empty()) refuse(positionOf(pipes), where + ": 'pipes' is empty");
    if (pipes.size() > kMostConnectionPipes)
      refuse(positionOf(pipes[kMostConnectionPipes]), where + ": more than 4 pipes");
    for (const toml::node& pipe : pipes) {
      if (!pipe.is_number()) refuse(positionOf(pipe), "'pipes' must hold segment numbers");
      Number n = whole(pipe, "a pipe number");
      const long double r = rounded(n);
      if (r < 1 || r > kLastSegment)
        refuse(positionOf(n), where + ": pipe number " + shownWhole(n) + " is outside 1 ... 30");
      c.pipes.push_back(std::move(n));
    }
    if (type == nullptr && pipes.size() > 1) refuse(positionOf(t), where + ": missing 'type'");
    if (type != nullptr && pipes.size() == 1 && c.type != ConnectionType::kSeries)
      refuse(positionOf(*type),
             where +
                 ": one pipe is computed as a series connection; its type can only be "
                 "\"series\"");

    c.save = save(table(required(t, "save", where), "save"), where + ", save");

    if (const toml::node* bound = t.get("bound")) {
      if (c.type == ConnectionType::kSeries || c.type == ConnectionType::kConverging)
        refuse(positionOf(*bound), where +
                                       ": 'bound' is asked only for a parallel or a diverging "
                                       "connection");
      c.bound = quantity(*bound, "bound", handbook::Quantity::kHead, where);
    }
    return c;
  }

  static ConnectionType connectionType(const toml::node& node) {
    const std::optional<std::string_view> name = node.value<std::string_view>();
    if (!name) refuse(positionOf(node), "'type' must be a string");
    if (*name == "series") return ConnectionType::kSeries;
    if (*name == "parallel") return ConnectionType::kParallel;
    if (*name == "diverging") return ConnectionType::kDiverging;
    if (*name == "converging") return ConnectionType::kConverging;
    refuse(positionOf(node), "connection type \"" + std::string(*name) +
                                 "\" is none of series, parallel, diverging, converging");
  }

  Save save(const toml::table& t, const std::string& where) const {
    refuseUnknownKeys(t, {"section", "segment", "status"}, where);
    const toml::node* section = t.get("section");
    const toml::node* segment = t.get("segment");
    const toml::node* status = t.get("status");
    if (section != nullptr && segment != nullptr)
      refuse(positionOf(t), where + ": give either 'section' or 'segment', not both");
    if (section == nullptr && segment == nullptr)
      refuse(positionOf(t), where + ": missing 'section' or 'segment'");
    Save s;
    s.line = positionOf(t).line;
    if (section != nullptr) {
      if (status != nullptr)
        refuse(positionOf(*status), where + ": 'status' goes only with 'segment'");
      s.kind = Save::Kind::kSection;
      s.number = whole(*section, "'section'");
      const long double m = rounded(s.number);
      if (m < 1 || m > kLastSection)
        refuse(positionOf(s.number),
               "section number " + shownWhole(s.number) + " is outside 1 ... 15");
      s.status = defaultAnswer("0", 0);
      return s;
    }
    s.kind = Save::Kind::kSegment;
    s.number = whole(*segment, "'segment'");
    if (rounded(s.number) > kLastSegment)
      refuse(positionOf(s.number), "new segment number " + shownWhole(s.number) + " is above 30");
    if (status == nullptr) {
      s.status = defaultAnswer("1", 1);
      return s;
    }
    s.status = whole(*status, "'status'");
    if (rounded(s.status) == 0)
      refuse(positionOf(s.status),
             "status " + shownWhole(s.status) + " saves a section: write save = { section = m }");
    return s;
  }

  // ---- The pipeline ----

  Pipeline pipeline(const toml::table& t) const {
    refuseUnknownKeys(t, {"sections", "type", "za", "zb"}, "pipeline");
    Pipeline p;
    p.line = positionOf(t).line;
    p.sections = wholeKey(t, "sections", "pipeline");
    if (rounded(p.sections) > calculation::kMostSections)
      refuse(positionOf(p.sections), "section count " + shownWhole(p.sections) + " is above 4");
    if (!calculation::isSectionCount(static_cast<int>(rounded(p.sections))))
      refuse(positionOf(p.sections), "section count " + shownWhole(p.sections) +
                                         " is below 2: a pipeline lays out 2 ... 4 sections");
    p.type = wholeKey(t, "type", "pipeline");
    const long double type = rounded(p.type);
    if (type != 1 && type != 2)
      refuse(positionOf(p.type), "pipeline type " + shownWhole(p.type) + " is neither 1 nor 2");
    p.za = quantityKey(t, "za", handbook::Quantity::kHead, "pipeline");
    p.zb = quantityKey(t, "zb", handbook::Quantity::kHead, "pipeline");
    return p;
  }

  const Literals& literals_;
  handbook::Tables& tables_;
  std::string base_;
  std::vector<LookedUp>& lookedUp_;
  std::span<const PutValue> put_;
};

}  // namespace

// What a description that varies keeps to read its variants: its own text (its numbers' literals
// are cut from it), its tree with the places of the values, the handbook's tables it looked its
// values up in, and its folder.
struct VariantSource {
  VariantSource(std::string_view written, std::vector<BareValue> starts, handbook::Tables t,
                std::string folder)
      : text(written),
        literals(text, std::move(starts)),
        tables(std::move(t)),
        base(std::move(folder)) {}
  VariantSource(const VariantSource&) = delete;
  VariantSource& operator=(const VariantSource&) = delete;

  const std::string text;
  const Literals literals;
  toml::table root;
  VaryNodes nodes;
  // The tables hold every catalogue the values name, read while the description was; looking a
  // value up again changes nothing in them.
  mutable handbook::Tables tables;
  const std::string base;
};

namespace {

template <typename Work>
auto variantRead(const Description& d, Work&& work)
    -> std::variant<decltype(work(std::declval<const Reader&>())), DescriptionError> {
  const VariantSource& source = *d.variants;
  std::vector<LookedUp> unused;
  try {
    return work(Reader(source.literals, source.tables, source.base, unused));
  } catch (const Refusal& r) {
    return DescriptionError{d.fileName, r.at.line, r.at.column, r.message};
  } catch (const std::exception& e) {
    return DescriptionError{d.fileName, 0, 0, e.what()};
  }
}

}  // namespace

std::variant<Segment, DescriptionError> variantSegment(const Description& d, std::size_t segment,
                                                       std::span<const Pick> picks) {
  const bool varies = std::any_of(picks.begin(), picks.end(), [&](const Pick& p) {
    const KeyPath& path = d.vary[p.key].path;
    return path.kind != KeyPath::Kind::kPump && path.segment == segment;
  });
  if (!varies || !d.variants) return d.segments[segment];
  return variantRead(
      d, [&](const Reader& r) { return r.segmentWith(d, d.variants->nodes, segment, picks); });
}

std::variant<PumpTable, DescriptionError> variantPump(const Description& d,
                                                      std::span<const Pick> picks) {
  const bool varies = std::any_of(picks.begin(), picks.end(), [&](const Pick& p) {
    return d.vary[p.key].path.kind == KeyPath::Kind::kPump;
  });
  if (!varies || !d.variants || !d.duty.pump) {
    if (d.duty.pump) return *d.duty.pump;
    return DescriptionError{d.fileName, 0, 0, "the description has no [pump] table"};
  }
  return variantRead(d, [&](const Reader& r) { return r.pumpWith(d, d.variants->nodes, picks); });
}

DescriptionResult parseDescription(std::string_view text, const std::string& fileName) {
  handbook::Tables tables(handbook::findTablesFolder());
  return parseDescription(text, fileName, tables);
}

DescriptionResult parseDescription(std::string_view text, const std::string& fileName,
                                   handbook::Tables& tables) {
  try {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    ScannedText scanned = scanDescriptionText(text);
    if (const std::optional<TextRefusal>& r = scanned.refusal)
      return DescriptionError{fileName, r->line, r->column, r->message};
    toml::table root = toml::parse(text, std::string_view(fileName));
    std::vector<LookedUp> lookedUp;
    // The folder of the description: what its name says before the last '/'.
    const std::size_t slash = fileName.rfind('/');
    const std::string base =
        slash == std::string::npos ? "" : fileName.substr(0, slash == 0 ? 1 : slash);
    const bool varies = root.contains("vary");
    std::vector<BareValue> starts;
    if (varies) starts = scanned.bareValues;
    const Literals literals(text, std::move(scanned.bareValues));
    VaryNodes nodes;
    Description d = Reader(literals, tables, base, lookedUp).description(root, nodes);
    d.fileName = fileName;
    if (varies && !d.vary.empty()) {
      // The tree moves whole: the tables and values the nodes point at stay where they are.
      auto source = std::make_shared<VariantSource>(text, std::move(starts), tables, base);
      source->root = std::move(root);
      source->nodes = std::move(nodes);
      d.variants = std::move(source);
    }
    // In the order of the file: a segment's own fittings stand before its pipes' ones.
    std::stable_sort(lookedUp.begin(), lookedUp.end(),
                     [](const LookedUp& a, const LookedUp& b) { return a.line < b.line; });
    d.lookedUp = std::move(lookedUp);
    return d;
  } catch (const toml::parse_error& e) {
    const Position at = positionOf(e.source().begin);
    return DescriptionError{fileName, at.line, at.column, std::string(e.description())};
  } catch (const Refusal& r) {
    return DescriptionError{fileName, r.at.line, r.at.column, r.message};
  } catch (const std::exception& e) {
    return DescriptionError{fileName, 0, 0, e.what()};
  }
}

DescriptionResult readDescription(const std::string& path) {
  handbook::Tables tables(handbook::findTablesFolder());
  return readDescription(path, tables);
}

DescriptionResult readDescription(const std::string& path, handbook::Tables& tables) {
  const handbook::TextFile file = handbook::readTextFile(path, kLargestDescription);
  if (file.tooLarge)
    return DescriptionError{path, 0, 0,
                            "cannot be read: " + file.why +
                                ", more than any description (a whole calculation takes a few "
                                "kilobytes)"};
  if (!file.why.empty()) return DescriptionError{path, 0, 0, "cannot be read: " + file.why};
  return parseDescription(file.text, path, tables);
}

std::string errorText(const DescriptionError& error) {
  if (error.line == 0) return error.fileName + ": " + error.message;
  return error.fileName + ":" + std::to_string(error.line) + ":" + std::to_string(error.column) +
         ": " + error.message;
}

}  // namespace pipeline

// Fuzz target of the reader of pipeline's description: any text is a description or an error at a
// place, never a crash, a hang or undefined behaviour, in the reader or in the TOML parser
// (compiled into this target from its headers, so that it is instrumented too). Of a description
// read, every number handed to a dialogue reads back, typed, to the value the description means:
// its text, read by numbers::parseNumber, is exactly its value.
//
// Inputs that name a file under /proc are skipped: a user's catalogue named there (/proc/kmsg)
// may be a "regular file" that never ends, which this target cannot tell from a hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "description.h"
#include "handbook/tables.h"
#include "numbers/numform.h"

namespace {

// The handbook's tables, every one read once; each input gets a copy, to which its own
// catalogues are added.
const handbook::Tables& loadedTables() {
  static const handbook::Tables tables = [] {
    handbook::Tables t(HANDBOOK_TABLES);
    (void)t.roughness();
    (void)t.fittings();
    for (const std::string& name : t.catalogueNames()) (void)t.catalogue(name);
    return t;
  }();
  return tables;
}

void expectReadBack(const pipeline::Number& n) {
  if (numbers::parseNumber(n.text) != n.value) std::abort();
  if (n.line < 0 || n.column < 0 || (n.line == 0) != (n.column == 0)) std::abort();
}

void expectReadBack(const pipeline::Liquid& l) {
  for (const pipeline::Number* n : {&l.density, &l.viscosity, &l.largestFlow, &l.bundle})
    expectReadBack(*n);
  if (l.water) expectReadBack(l.water->temperature);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (text.find("/proc/") != std::string_view::npos) return 0;
  handbook::Tables tables = loadedTables();
  const pipeline::DescriptionResult result = pipeline::parseDescription(text, "fuzz.toml", tables);
  if (const auto* error = std::get_if<pipeline::DescriptionError>(&result)) {
    if (error->message.empty() || error->line < 0 || error->column < 0) std::abort();
    return 0;
  }
  const pipeline::Description& d = std::get<pipeline::Description>(result);
  if (d.segments.empty() && d.connections.empty() && !d.pipeline) std::abort();
  if (d.liquid) expectReadBack(*d.liquid);
  for (const pipeline::Segment& s : d.segments) {
    for (const pipeline::Number* n : {&s.number, &s.z1, &s.z2, &s.p1, &s.p2}) expectReadBack(*n);
    for (const pipeline::Pipe& p : s.pipes)
      for (const pipeline::Number* n : {&p.length, &p.diameter, &p.roughness}) expectReadBack(*n);
    if (s.resistances.empty() || s.resistances.size() > 20 || s.pipes.size() > 10) std::abort();
    for (const pipeline::Resistance& r : s.resistances) {
      expectReadBack(r.zeta);
      expectReadBack(r.diameter);
    }
    expectReadBack(s.liquid);
  }
  for (const pipeline::Connection& c : d.connections) {
    if (c.pipes.empty() || c.pipes.size() > 4) std::abort();
    for (const pipeline::Number& n : c.pipes) expectReadBack(n);
    expectReadBack(c.save.number);
    expectReadBack(c.save.status);
    if (c.bound) expectReadBack(*c.bound);
  }
  if (d.pipeline)
    for (const pipeline::Number* n :
         {&d.pipeline->sections, &d.pipeline->type, &d.pipeline->za, &d.pipeline->zb})
      expectReadBack(*n);
  return 0;
}

// Fuzz target of the texts of a description that the handbook reads: a number with its unit, a
// pipe's outside x wall and a name matched against a table. Any text is converted or refused with
// a LookupError, never a crash, undefined behaviour or a fault of the fatal report; a converted
// value's answer text reads back, as a typed answer, to the same stored real.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "handbook/catalogue.h"
#include "handbook/lookup_error.h"
#include "handbook/names.h"
#include "handbook/units.h"
#include "numbers/fault.h"
#include "numbers/numform.h"

namespace {

constexpr handbook::Quantity kQuantities[] = {
    handbook::Quantity::kLength,    handbook::Quantity::kDiameter, handbook::Quantity::kRoughness,
    handbook::Quantity::kHead,      handbook::Quantity::kPressure, handbook::Quantity::kDensity,
    handbook::Quantity::kViscosity, handbook::Quantity::kFlow};

void expectReadBack(const handbook::Answer& a) {
  if (numbers::parseNumber(a.text) != a.value) std::abort();
  if (numbers::toReal(numbers::parseNumber(a.text)) != numbers::toReal(a.value)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (handbook::Quantity q : kQuantities) {
    try {
      const handbook::Converted c = handbook::convert(text, q);
      expectReadBack(c.answer);
    } catch (const handbook::LookupError&) {
    }
  }
  try {
    if (const auto p = handbook::outsideByWall(text)) {
      if (!(p->inside > 0)) std::abort();
    }
  } catch (const handbook::LookupError&) {
  }
  (void)handbook::normalName(text);
  if (size < 256) (void)handbook::nearestNames(text, {"bend 90", "tee, branch", std::string(text)});
  return 0;
}

// Fuzz target of the numeric reading of typed answers and file fields: any text gives a value
// (never a crash or undefined behaviour); storing it into a real or an integer gives the value or
// the fault of the fatal error report; a value stored as a real comes back unchanged from its
// numeric print form, and its print forms and formatted fields are made without failing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "numbers/fault.h"
#include "numbers/numform.h"

namespace {

// The patterns of the formatted fields of the screens and files.
constexpr const char* kPatterns[] = {"###.#",         "###.##",       "####.##",
                                     "#####.##",      "######.####",  "#######.####",
                                     "######.######", "#########.###"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const long double value = numbers::parseNumber(text);
  if (std::isnan(value)) std::abort();  // no answer reads as an invalid number
  if (std::isfinite(value)) (void)numbers::numberForm(value);

  try {
    (void)numbers::toInt(value);
  } catch (const numbers::Fault& f) {
    if (f.code() != numbers::kOverflow) std::abort();
  }
  float real = 0;
  try {
    real = numbers::toReal(value);
  } catch (const numbers::Fault& f) {
    if (f.code() != numbers::kOverflow) std::abort();
    return 0;
  }
  // A stored real shows 16 significant digits, enough to read back the same single.
  const std::string shown = numbers::numberForm(real);
  const long double back = numbers::parseNumber(shown);
  if (static_cast<float>(back) != real) std::abort();
  for (const char* pattern : kPatterns) {
    (void)numbers::formatField(pattern, real);
    (void)numbers::formatFieldForFile(pattern, real);
  }
  return 0;
}

// Fuzz target of the reader of the handbook's CSV tables and of a user's own catalogue: any file
// is a table or a LookupError that names its line, never a crash or undefined behaviour; a
// catalogue read from it has inside diameters above 0, and each of its sizes is found again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "handbook/catalogue.h"
#include "handbook/csv_table.h"
#include "handbook/lookup_error.h"
#include "handbook/named_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const handbook::CsvTable table = handbook::parseCsvTable(text, "fuzz.csv");
    try {
      const handbook::Catalogue c = handbook::catalogueOf(table, "fuzz");
      for (const handbook::CataloguePipe& p : c.pipes) {
        if (!(p.inside > 0)) std::abort();
        if (&c.find(p.size) != &p) std::abort();
      }
    } catch (const handbook::LookupError&) {
    }
    try {
      (void)handbook::namedTableOf(table, "zeta", "fitting", "fT_multiple");
    } catch (const handbook::LookupError&) {
    }
  } catch (const handbook::LookupError&) {
  }
  return 0;
}

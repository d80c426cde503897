// A table of values by name, as the handbook ships two: the equivalent roughness of pipe
// materials by their condition (roughness.csv: name, roughness_mm, source) and the loss
// coefficients of fittings (fittings.csv: name, zeta or fT_multiple, source). Each is a CSV table
// (csv_table.h) whose source record names the books it follows, and whose rows may each name the
// one they are taken from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "handbook/csv_table.h"

namespace handbook {

struct NamedValue {
  std::string name;  // as the table writes it: "steel, in service"
  long double value = 0;
  std::string text;       // the value as the table writes it
  bool multiple = false;  // the value is a multiple of another quantity (fittings: of fT)
  std::string source;     // the row's own source, or ""
  int line = 0;
};

struct NamedTable {
  std::string what;  // what a row is, for the messages: "material", "fitting"
  std::string path;
  std::string source;
  std::vector<NamedValue> rows;

  // The row of `name` (compared in normalName form); a LookupError that names the nearest names
  // where there is none: "no fitting 'bend 95' in <path>; the nearest: 'bend 90', ...".
  const NamedValue& find(std::string_view name) const;
  // The names of the rows, in the table's order.
  std::vector<std::string> names() const;
};

// The named table held in `table`, its values in column `valueColumn` ("roughness_mm", "zeta"),
// each 0 or more; where `multipleColumn` is given, a row may leave `valueColumn` empty and give
// its value in that column instead, as a multiple. A LookupError ("<path>:<line>: ...") for a
// missing column, a name that stands twice, a row with no value or two, or a value that is no
// number or below 0.
NamedTable namedTableOf(const CsvTable& table, std::string_view valueColumn, std::string what,
                        std::string_view multipleColumn = {});

}  // namespace handbook

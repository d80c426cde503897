// Tables of values by name: roughness by material, loss coefficients by fitting.
#include "handbook/named_table.h"

#include <map>

#include "handbook/lookup_error.h"
#include "handbook/names.h"

namespace handbook {

// Builds a table of named values from parsed CSV and looks rows up by name. namedTableOf checks
// the columns first and then each row, and keeps the rows in file order. The check for repeated
// names and the search in find both compare names in normalName form, so a name matches at most
// one row of a table built here. What cannot be read or found leaves as a LookupError.
const NamedValue& NamedTable::find(std::string_view name) const {
  const std::string key = normalName(name);
  for (const NamedValue& row : rows)
    if (normalName(row.name) == key) return row;
  throw LookupError("no " + what + " '" + std::string(name) + "' in " + path +
                    "; the nearest: " + listed(nearestNames(name, names())));
}

std::vector<std::string> NamedTable::names() const {
  std::vector<std::string> out;
  for (const NamedValue& row : rows) out.push_back(row.name);
  return out;
}

NamedTable namedTableOf(const CsvTable& table, std::string_view valueColumn, std::string what,
                        std::string_view multipleColumn) {
  NamedTable t;
  t.what = std::move(what);
  t.path = table.path;
  t.source = table.source;
  const int name = table.column("name");
  const int value = table.column(valueColumn);
  const int source = table.column("source");
  const int multiple = multipleColumn.empty() ? -1 : table.column(multipleColumn);
  // A table with fT_multiple but no zeta passes when both column names were given: one of the two
  // is enough.
  if (name < 0 || (value < 0 && multiple < 0))
    throw LookupError(table.path + ": the table needs the columns name and " +
                      std::string(valueColumn) +
                      (multipleColumn.empty() ? "" : " or " + std::string(multipleColumn)));
  std::map<std::string, int> lineOfName;
  for (const CsvRow& row : table.rows) {
    NamedValue v;
    v.line = row.line;
    v.name = table.field(row, name);
    const std::string where = table.path + ":" + std::to_string(row.line) + ": ";
    if (v.name.empty()) throw LookupError(where + "a row without its name");
    // emplace leaves an existing entry alone, so it->second is still the line of the first use.
    // "Steel, new" and "steel,new" share a key and clash.
    if (const auto [it, added] = lineOfName.emplace(normalName(v.name), row.line); !added)
      throw LookupError(where + "the name '" + v.name + "' stands twice (first at line " +
                        std::to_string(it->second) + ")");
    const bool given = !table.field(row, value).empty();
    const bool multiplied = !table.field(row, multiple).empty();
    // Equal flags mean both cells are filled or both are empty. Without a multiple column this
    // test is skipped, and an empty value goes on to table.number.
    if (given == multiplied && multiple >= 0)
      throw LookupError(where + "give either " + std::string(valueColumn) + " or " +
                        std::string(multipleColumn) + " for '" + v.name + "'");
    const int column = multiplied ? multiple : value;
    v.value = table.number(row, column);
    v.text = table.field(row, column);
    v.multiple = multiplied;
    if (v.value < 0) throw LookupError(where + "a value below 0");
    v.source = table.field(row, source);
    t.rows.push_back(std::move(v));
  }
  return t;
}

}  // namespace handbook

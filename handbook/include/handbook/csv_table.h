// The file form of the handbook's tables (the pipe catalogues, the roughness of materials, the
// loss coefficients of fittings) and of a user's own catalogue: CSV text, UTF-8.
//
//   source,"GOST 3262-75: steel water-and-gas pipes, ordinary series"
//   size,outside_mm,wall_mm
//   DN15,21.3,2.8
//
// The first record names the source of the table: the field "source" and the standard or book
// that the values follow. The second record names the columns; each further record is a row.
// Fields are separated by commas; a field in double quotes may hold commas and, doubled, quotes.
// Lines may end in CR LF or LF; blank lines and lines whose first character is '#' are skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace handbook {

struct CsvRow {
  int line = 0;  // in the file, from 1
  std::vector<std::string> fields;
};

struct CsvTable {
  std::string path;  // as it was named, for the messages
  std::string source;
  std::vector<std::string> columns;
  std::vector<CsvRow> rows;

  // The place of the column `name` among the columns, or -1.
  int column(std::string_view name) const;
  // The field of `row` in column `column` ("" where the row is shorter).
  std::string field(const CsvRow& row, int column) const;
  // The field of `row` in column `column` as a decimal number of mm or another unit
  // ([+|-]digits[.digits]); a LookupError "<path>:<line>: ..." for anything else.
  long double number(const CsvRow& row, int column) const;
};

// The table held in `text`, named `path` in its messages. Throws LookupError
// ("<path>:<line>: <why>") for a table without its source or header record, or a quote left open.
CsvTable parseCsvTable(std::string_view text, const std::string& path);

// The table in the file at `path`; a file that cannot be read is a LookupError
// ("<path>: cannot be read: <reason>").
CsvTable readCsvTable(const std::string& path);

}  // namespace handbook

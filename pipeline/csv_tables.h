// The tables of a duty run as CSV files (--csv DIR): one file a table, "<id>.csv", UTF-8 with a
// byte order mark (so that a spreadsheet reads "m³" and "λ" as written), CR LF line ends, the
// first line the columns' heads with their units ("Q (l/s)"), then a line a row, each cell as it
// is printed; a cell holding a comma, a quote or a line end is quoted, its quotes doubled
// (RFC 4180). Each file is written whole through the one writer of output files.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "duty_tables.h"
#include "records/whole_file.h"
#include "records/write_batch.h"

namespace pipeline {

// The text of one table's CSV file.
std::string csvText(const Table& table);

// Writes every table into the folder `dir` (made where it is missing) as files of `batch`, which
// puts them in place at its commit, never over one of `kept`; returns the files' names in the
// order written. A file that cannot be opened is the fatal error report's code 75 or 61 naming it,
// raised at the caller's mark; so is a folder that cannot be made.
std::vector<std::string> writeCsvTables(const std::string& dir, const std::vector<Table>& tables,
                                        console::WriteBatch& batch,
                                        std::span<const console::KeptFile> kept);

}  // namespace pipeline

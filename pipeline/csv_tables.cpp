// The tables as CSV files.
#include "csv_tables.h"

#include <filesystem>
#include <system_error>

#include "numbers/error_codes.h"
#include "numbers/fault.h"

namespace pipeline {

namespace {

// Only a comma, a quote, CR or LF brings on quoting; other text, blanks and the empty cell
// included, comes back unchanged. For example, 5" pipe becomes "5"" pipe".
std::string cell(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// The comma goes before each cell but the first, so a line has no trailing comma.
void addLine(std::string& out, const std::vector<std::string>& cells) {
  for (std::size_t k = 0; k < cells.size(); ++k) {
    if (k > 0) out += ',';
    out += cell(cells[k]);
  }
  out += "\r\n";
}

}  // namespace

std::string csvText(const Table& table) {
  std::string out = "\xEF\xBB\xBF";
  std::vector<std::string> heads;
  for (const TableColumn& c : table.columns) heads.push_back(c.head());
  addLine(out, heads);
  // Rows are written at their own length, so a row needs one cell per column to stay under its
  // heads.
  for (const auto& row : table.rows) addLine(out, row);
  return out;
}

std::vector<std::string> writeCsvTables(const std::string& dir, const std::vector<Table>& tables,
                                        console::WriteBatch& batch,
                                        std::span<const console::KeptFile> kept) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    // This call sets `ec` afresh, so an error left by the check above does not count as a failure
    // here.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
      numbers::Fault f(numbers::kFileAccess, numbers::currentSite(),
                       "the folder cannot be made: " + ec.message());
      f.setFile(dir);
      throw f;
    }
  }
  std::vector<std::string> names;
  for (const Table& t : tables) {
    const std::string name = t.id + ".csv";
    // The batch is not committed here; that is left to the caller.
    console::writeWholeFile(dir + "/" + name, csvText(t), batch, kept);
    names.push_back(name);
  }
  return names;
}

}  // namespace pipeline

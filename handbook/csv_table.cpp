// The CSV reader of the handbook's tables.
#include "handbook/csv_table.h"

#include "handbook/lookup_error.h"
#include "handbook/text_file.h"
#include "numbers/numform.h"

namespace handbook {

namespace {

[[noreturn]] void refuse(const std::string& path, int line, const std::string& why) {
  throw LookupError(path + ":" + std::to_string(line) + ": " + why);
}

// The records of the text with the line each starts on.
std::vector<CsvRow> records(std::string_view text, const std::string& path) {
  std::vector<CsvRow> out;
  std::size_t i = 0;
  int line = 1;
  while (i < text.size()) {
    // A skipped line: blank or a comment.
    const std::size_t end = text.find('\n', i);
    std::string_view whole = text.substr(i, end == std::string_view::npos ? text.npos : end - i);
    if (!whole.empty() && whole.back() == '\r') whole.remove_suffix(1);
    // The blank test comes first, so front() is never called on an empty line. Only a '#' in the
    // very first place makes a comment; after a blank it begins a field.
    if (whole.find_first_not_of(" \t") == std::string_view::npos || whole.front() == '#') {
      i = end == std::string_view::npos ? text.size() : end + 1;
      ++line;
      continue;
    }
    CsvRow row;
    // Taken before the fields are read, because line ends inside quotes move `line` on while the
    // record keeps the line it starts on.
    row.line = line;
    std::string field;
    bool quoted = false;
    bool wasQuoted = false;
    // The loop ends only at the end of the text or at a line end outside quotes.
    for (;; ++i) {
      if (i == text.size()) {
        if (quoted) refuse(path, row.line, "a quote \" is left open");
        break;
      }
      const char c = text[i];
      if (quoted) {
        if (c == '"') {
          // A doubled quote stands for one: the first is added and the second skipped. A single
          // one closes the quoted part.
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
          } else {
            quoted = false;
          }
        } else {
          if (c == '\n') ++line;
          field += c;
        }
        continue;
      }
      // A quote opens a quoted part only where nothing but blanks precede it in the field, and
      // once per field. Elsewhere it is an ordinary character, so 5" pipe keeps its quote, and
      // text after a closing quote is appended.
      if (c == '"' && field.find_first_not_of(" \t") == std::string::npos && !wasQuoted) {
        field.clear();
        quoted = wasQuoted = true;
      } else if (c == ',') {
        row.fields.push_back(std::move(field));
        field.clear();
        wasQuoted = false;
      } else if (c == '\n') {
        // The break passes over the loop's own ++i, so the line end must be stepped over here or
        // it would read as a blank line and be counted twice.
        ++i;
        ++line;
        break;
      } else if (c != '\r') {
        field += c;
      }
    }
    // The last field has no comma after it. A record "a," thus has two fields, the second empty.
    row.fields.push_back(std::move(field));
    // Blanks around a field are no part of it.
    for (std::string& f : row.fields) {
      // This strips blanks that stood inside the quotes too.
      const std::size_t a = f.find_first_not_of(" \t");
      f = a == std::string::npos ? "" : f.substr(a, f.find_last_not_of(" \t") + 1 - a);
    }
    out.push_back(std::move(row));
  }
  return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int CsvTable::column(std::string_view name) const {
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i] == name) return static_cast<int>(i);
  return -1;
}

std::string CsvTable::field(const CsvRow& row, int column) const {
  // An absent column (-1) and a row that is too short read alike, as an empty field.
  if (column < 0 || static_cast<std::size_t>(column) >= row.fields.size()) return "";
  return row.fields[static_cast<std::size_t>(column)];
}

long double CsvTable::number(const CsvRow& row, int column) const {
  const std::string text = field(row, column);
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  // The form is checked in full before parseNumber sees the text: "", "+", ".", "1e3" and "4,5"
  // are refused, while ".5" and "5." pass.
  bool anyDigit = false;
  while (i < text.size() && isDigit(text[i])) ++i, anyDigit = true;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, anyDigit = true;
  }
  if (!anyDigit || i != text.size()) {
    const std::string name = column >= 0 && static_cast<std::size_t>(column) < columns.size()
                                 ? columns[static_cast<std::size_t>(column)]
                                 : "?";
    refuse(path, row.line, "'" + text + "' in column " + name + " is no decimal number");
  }
  return numbers::parseNumber(text);
}

CsvTable parseCsvTable(std::string_view text, const std::string& path) {
  // A UTF-8 byte order mark would otherwise stick to the first field, which would then not equal
  // "source".
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<CsvRow> all = records(text, path);
  CsvTable table;
  table.path = path;
  // The tests run from left to right, so all[0] and its second field are read only once they are
  // known to exist.
  if (all.empty() || all[0].fields.size() < 2 || all[0].fields[0] != "source" ||
      all[0].fields[1].empty())
    refuse(path, all.empty() ? 1 : all[0].line,
           "the first record must name the source of the table: source,\"<standard or book>\"");
  table.source = all[0].fields[1];
  if (all.size() < 2) refuse(path, all[0].line, "the header record of the column names is missing");
  table.columns = all[1].fields;
  // The size check above makes begin() + 2 valid. A table with nothing after its header has no
  // rows and is no error here.
  table.rows.assign(std::make_move_iterator(all.begin() + 2), std::make_move_iterator(all.end()));
  return table;
}

CsvTable readCsvTable(const std::string& path) {
  const TextFile file = readTextFile(path);
  if (!file.why.empty()) throw LookupError(path + ": cannot be read: " + file.why);
  return parseCsvTable(file.text, path);
}

}  // namespace handbook

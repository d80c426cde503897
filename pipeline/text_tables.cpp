// The tables as text.
#include "text_tables.h"

#include <algorithm>
#include <string>

namespace pipeline {

namespace {

// Sentences are wrapped to this width, indented by two.
constexpr std::size_t kLineWidth = 98;

void wrapped(std::ostream& out, const std::string& text) {
  std::size_t column = 0;
  std::size_t start = 0;
  out << " ";
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view word(text.data() + start, end - start);
    const std::size_t width = textWidth(word);
    // The test on `column` keeps a word wider than the whole line from being preceded by an empty
    // line; such a word is printed whole.
    if (column > 0 && column + 1 + width > kLineWidth) {
      out << "\n ";
      column = 0;
    }
    out << " " << word;
    column += width + 1;
    start = end + 1;
  }
  out << "\n";
}

}  // namespace

// Counts characters of UTF-8 text by leaving out the continuation bytes (binary 10xxxxxx): "m³" is
// three bytes but two wide. Padding by size() would push such columns out of line.
std::size_t textWidth(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void printTables(std::ostream& out, const std::vector<Table>& tables) {
  for (const Table& t : tables) {
    out << t.title << "\n" << std::string(textWidth(t.title), '-') << "\n";
    // A table without rows prints its title and notes but no heads.
    if (!t.rows.empty()) {
      std::vector<std::size_t> widths;
      for (const TableColumn& c : t.columns) widths.push_back(textWidth(c.head()));
      for (const auto& row : t.rows)
        for (std::size_t k = 0; k < row.size() && k < widths.size(); ++k)
          widths[k] = std::max(widths[k], textWidth(row[k]));
      // `widths` must already cover the heads and every row, because the padding is an unsigned
      // subtraction. A row shorter than the columns is filled with empty cells, and trailing
      // spaces are cut from each line.
      const auto line = [&](const std::vector<std::string>& cells) {
        std::string text = " ";
        for (std::size_t k = 0; k < t.columns.size(); ++k) {
          const std::string& cell = k < cells.size() ? cells[k] : std::string();
          const std::string pad(widths[k] - textWidth(cell), ' ');
          text += " ";
          text += t.columns[k].text ? cell + pad : pad + cell;
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out << text << "\n";
      };
      std::vector<std::string> heads;
      for (const TableColumn& c : t.columns) heads.push_back(c.head());
      line(heads);
      for (const auto& row : t.rows) line(row);
    }
    for (const std::string& note : t.notes) wrapped(out, note);
    out << "\n";
  }
}

}  // namespace pipeline

// Numbers and rows in the words of the notes.
#include "calculation/shown.h"

#include <cstdio>

namespace calculation {

// Turns numbers and row lists into words for the notes: a number keeps up to six significant
// digits, and negative zero reads as 0.
std::string shown(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", value);
  const std::string s = buffer;
  return s == "-0" ? "0" : s;
}

std::string shownRows(const std::vector<int>& rows) {
  std::string text;
  for (std::size_t i = 0; i < rows.size();) {
    // Finds the end of a run of consecutive rows: 14, 15, 20 becomes "rows 14 ... 15, 20".
    std::size_t last = i;
    while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1) ++last;
    if (!text.empty()) text += ", ";
    text += std::to_string(rows[i]);
    if (last > i) text += " ... " + std::to_string(rows[last]);
    i = last + 1;
  }
  return (rows.size() == 1 ? "row " : "rows ") + text;
}

}  // namespace calculation

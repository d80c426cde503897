// Matching names of the handbook's tables.
#include "handbook/names.h"

#include <algorithm>
#include <numeric>

namespace handbook {

// Compares names as people write them and ranks the candidates for a failed look-up. nearestNames
// brings both sides to normalName form and orders them by editDistance; listed then quotes the
// result for a message. The functions share no state and work on bytes, so a letter of several
// bytes can cost more than one edit.
std::size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // One row serves the whole table, so the value up and to the left is saved before row[j - 1]
    // overwrites it.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

std::string normalName(std::string_view name) {
  std::string out;
  bool blank = false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    // In UTF-8 the sign is two bytes, and the extra step skips the second.
    if (c == '\xC2' && i + 1 < name.size() && name[i + 1] == '\xB0') {  // the degree sign
      ++i;
      continue;
    }
    if (c == ' ' || c == '\t') {
      blank = true;
      continue;
    }
    if (c == ',') {
      out += ',';
      blank = false;
      continue;
    }
    // A blank is written once the next character comes, which drops blanks at the end; a comma
    // clears a pending one.
    if (blank && !out.empty() && out.back() != ',') out += ' ';
    blank = false;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    out += c;
  }
  return out;
}

std::vector<std::string> nearestNames(std::string_view wanted,
                                      const std::vector<std::string>& names, std::size_t most) {
  const std::string w = normalName(wanted);
  std::vector<std::pair<std::size_t, std::size_t>> ranked;  // distance, place
  for (std::size_t i = 0; i < names.size(); ++i)
    ranked.emplace_back(editDistance(w, normalName(names[i])), i);
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (std::size_t k = 0; k < ranked.size() && k < most; ++k)
    out.push_back(names[ranked[k].second]);
  return out;
}

std::string listed(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "'" : ", '") + n + "'";
  return out;
}

}  // namespace handbook

// Pipe catalogues and pipes by outside diameter x wall.
#include "handbook/catalogue.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "handbook/lookup_error.h"
#include "handbook/names.h"
#include "numbers/numform.h"

namespace handbook {

namespace {

// The form in which sizes are compared: no blanks, lower case, the multiplication sign as 'x'.
std::string sizeKey(std::string_view size) {
  std::string out;
  for (std::size_t i = 0; i < size.size(); ++i) {
    char c = size[i];
    // The sign × is the two bytes C3 97 in UTF-8. The bound on i + 1 keeps a lone C3 at the end
    // from reading past the text, and the extra step skips the second byte: "159×4.5" becomes
    // "159x4.5".
    if (c == '\xC3' && i + 1 < size.size() && size[i + 1] == '\x97') {  // ×
      out += 'x';
      ++i;
      continue;
    }
    if (c == ' ' || c == '\t') continue;
    // Only the ASCII letters are folded; the bytes of other UTF-8 characters pass unchanged.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    out += c;
  }
  return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A size as its letters and its numbers: "110 SDR11" is "sdr" and 110, 11.
struct SizeParts {
  std::string letters;
  std::vector<long double> numbers;
};

SizeParts partsOf(std::string_view size) {
  const std::string key = sizeKey(size);
  SizeParts p;
  for (std::size_t i = 0; i < key.size();) {
    if (isDigit(key[i])) {
      // A number must begin with a digit, so "159x4.5" gives the letters "x" and the numbers 159
      // and 4.5, while a point or a sign before a digit goes to the letters. No number here is
      // therefore negative.
      const std::size_t start = i;
      while (i < key.size() && (isDigit(key[i]) || key[i] == '.')) ++i;
      p.numbers.push_back(numbers::parseNumber(key.substr(start, i - start)));
    } else {
      p.letters += key[i++];
    }
  }
  return p;
}

// How far size `b` is from size `a`: first the edit distance of their letters (as names), then
// how far their numbers lie apart in ratio.
std::pair<std::size_t, long double> sizeDistance(const SizeParts& a, const SizeParts& b) {
  const std::size_t letters = editDistance(a.letters, b.letters);
  long double apart = 0;
  if (a.numbers.size() != b.numbers.size()) {
    // Sizes with different counts of numbers have no ratios to sum. This large value ranks them
    // behind those of the same count whose letters are equally far.
    apart = 1e9L;
  } else {
    for (std::size_t i = 0; i < a.numbers.size(); ++i) {
      // The logarithm needs both numbers above 0. Two zeros count as equal, and a zero against
      // anything else as very far.
      if (!(a.numbers[i] > 0) || !(b.numbers[i] > 0)) {
        apart += a.numbers[i] == b.numbers[i] ? 0 : 1e6L;
        continue;
      }
      // The ratio counts alike in both directions: 100 against 110 and 110 against 100 both add
      // about 0.095, and 100 against 200 adds 0.69.
      apart += std::fabs(std::log(a.numbers[i] / b.numbers[i]));
    }
  }
  // Pairs compare by their first member, so the numbers decide only between sizes whose letters
  // are equally far.
  return {letters, apart};
}

// A decimal of mm at the start of `text` from `i` on ("159", "4.5"); empty where there is none.
std::string decimalAt(std::string_view text, std::size_t& i) {
  const std::size_t start = i;
  while (i < text.size() && isDigit(text[i])) ++i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i;
  }
  const std::string d(text.substr(start, i - start));
  // "5." and ".5" pass, but a lone "." is none, although `i` has already moved past it.
  return d.find_first_of("0123456789") == std::string::npos ? "" : d;
}

void skipBlanks(std::string_view text, std::size_t& i) {
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
}

}  // namespace

const CataloguePipe& Catalogue::find(std::string_view size) const {
  // Both sides go through sizeKey, so "dn 15" finds "DN15". The reference returned points into
  // `pipes` and holds only while that vector is left unchanged.
  const std::string key = sizeKey(size);
  for (const CataloguePipe& p : pipes)
    if (sizeKey(p.size) == key) return p;
  // The nearest sizes: those of the same letters first, the closest numbers among them.
  const SizeParts wanted = partsOf(size);
  std::vector<std::pair<std::pair<std::size_t, long double>, std::size_t>> ranked;
  for (std::size_t i = 0; i < pipes.size(); ++i)
    ranked.push_back({sizeDistance(wanted, partsOf(pipes[i].size)), i});
  // The sort compares distances alone and is stable, so sizes equally far stay in the order of the
  // catalogue's rows.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> nearest;
  for (std::size_t k = 0; k < ranked.size() && k < 3; ++k)
    nearest.push_back(pipes[ranked[k].second].size);
  throw LookupError("no size '" + std::string(size) + "' in the catalogue " + name + " (" + path +
                    "); the nearest: " + listed(nearest));
}

Catalogue catalogueOf(const CsvTable& table, std::string name) {
  Catalogue c;
  c.name = std::move(name);
  c.path = table.path;
  c.source = table.source;
  // A column that is absent is -1 here, which CsvTable::field reads as an empty field. Only the
  // columns without which no row could give an inside diameter are refused at once.
  const int size = table.column("size");
  const int outside = table.column("outside_mm");
  const int wall = table.column("wall_mm");
  const int lining = table.column("lining_mm");
  const int inside = table.column("inside_mm");
  const int cost = table.column("cost_per_m");
  if (size < 0) throw LookupError(table.path + ": the catalogue has no column 'size'");
  if (inside < 0 && (outside < 0 || wall < 0))
    throw LookupError(table.path +
                      ": the catalogue needs the columns outside_mm and wall_mm, or inside_mm");
  // Keyed by the compared form, so "DN 15" after "DN15" counts as a second entry; find would only
  // ever reach the first of them.
  std::map<std::string, int> lineOfSize;
  for (const CsvRow& row : table.rows) {
    CataloguePipe p;
    p.line = row.line;
    p.size = table.field(row, size);
    const std::string where = table.path + ":" + std::to_string(row.line) + ": ";
    if (p.size.empty()) throw LookupError(where + "a row without its size");
    // emplace leaves the earlier entry in place when the key exists, so `it` gives the line where
    // the size first stood.
    if (const auto [it, added] = lineOfSize.emplace(sizeKey(p.size), row.line); !added)
      throw LookupError(where + "the size '" + p.size + "' stands twice (first at line " +
                        std::to_string(it->second) + ")");
    // An inside diameter that is given wins over outside and wall, even where the row has those
    // too.
    if (inside >= 0 && !table.field(row, inside).empty()) {
      p.inside = table.number(row, inside);
      p.dimensions = "inside " + table.field(row, inside);
    } else {
      // The header may have passed on inside_mm alone, so a row that leaves it empty must be
      // checked again here.
      if (outside < 0 || wall < 0)
        throw LookupError(where + "the size '" + p.size + "' gives no inside_mm");
      const long double o = table.number(row, outside);
      const long double w = table.number(row, wall);
      long double l = 0;
      p.dimensions = table.field(row, outside) + " x " + table.field(row, wall);
      if (lining >= 0 && !table.field(row, lining).empty()) {
        l = table.number(row, lining);
        p.dimensions += ", lining " + table.field(row, lining);
      }
      // Wall and lining are met on both sides of the bore: 118 x 6 with lining 3 gives 118 - 2 (6
      // + 3) = 100.
      p.inside = o - 2 * (w + l);
    }
    // Catches an inside_mm of 0 or less as well as a wall that uses up the diameter: 20 x 10
    // leaves 0.
    if (!(p.inside > 0))
      throw LookupError(where + "the size '" + p.size + "' has no inside diameter above 0");
    // An empty field leaves the cost unset, which is distinct from a cost of 0.
    if (cost >= 0 && !table.field(row, cost).empty()) {
      p.costPerMetre = table.number(row, cost);
      if (!(*p.costPerMetre >= 0))
        throw LookupError(where + "the cost of a metre of '" + p.size + "' is below 0");
    }
    c.pipes.push_back(std::move(p));
  }
  return c;
}

std::string catalogueName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A file called just ".csv" keeps its name, since cutting the ending would leave it empty. The
  // ending is matched in lower case only.
  if (name.size() > 4 && name.ends_with(".csv")) name.resize(name.size() - 4);
  return name;
}

std::optional<OutsideByWall> outsideByWall(std::string_view written) {
  // One cursor `i` passes through the whole text, each helper moving it on. Text of another form
  // ends in nullopt, and the exception is kept for text that has the form but impossible
  // dimensions.
  std::size_t i = 0;
  skipBlanks(written, i);
  OutsideByWall p;
  p.outside = decimalAt(written, i);
  if (p.outside.empty()) return std::nullopt;
  skipBlanks(written, i);
  if (i < written.size() && (written[i] == 'x' || written[i] == 'X')) {
    ++i;
  } else if (written.substr(i).starts_with("\xC3\x97")) {
    // × takes two bytes in UTF-8.
    i += 2;
  } else {
    return std::nullopt;
  }
  skipBlanks(written, i);
  p.wall = decimalAt(written, i);
  skipBlanks(written, i);
  // Anything left after the wall means another form: "159x4.5 mm" gives nothing, not an error.
  if (p.wall.empty() || i != written.size()) return std::nullopt;
  const long double outside = numbers::parseNumber(p.outside);
  const long double wall = numbers::parseNumber(p.wall);
  // For 159x4.5, 2 * 4.5 = 9 is below 159 and the inside is 150. For 10x5, 10 is not below 10, so
  // it is refused.
  if (!(wall > 0) || !(2 * wall < outside))
    throw LookupError("'" + std::string(written) +
                      "': the wall must be thicker than 0 and thinner than half the outside "
                      "diameter (outside x wall, mm)");
  p.inside = outside - 2 * wall;
  return p;
}

}  // namespace handbook

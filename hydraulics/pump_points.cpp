// The reader of a pump's points typed as text: lines of a flow rate and a head, comments and blank
// lines between them.
#include "hydraulics/pump_points.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>

namespace hydraulics {
namespace {

bool isBlank(char ch) { return ch == ' ' || ch == '\t'; }

// A word of the text as a message quotes it: at most 20 bytes, cut before a UTF-8 sequence that
// would not fit whole, control bytes shown as '?'.
std::string quoted(std::string_view word) {
  constexpr std::size_t kShown = 20;
  std::string_view shown = word;
  if (word.size() > kShown) {
    std::size_t n = kShown;
    while (n > 0 && (static_cast<unsigned char>(word[n]) & 0xC0) == 0x80) --n;
    shown = word.substr(0, n);
  }
  std::string text = "'";
  for (const char ch : shown) {
    const auto byte = static_cast<unsigned char>(ch);
    text += byte < 0x20 || byte == 0x7F ? '?' : ch;
  }
  if (shown.size() < word.size()) text += "...";
  return text + "'";
}

enum class NumberFault { kNone, kNotANumber, kOutOfRange };

// Reads word as a plain decimal number: digits, an optional sign, point and exponent, nothing else.
NumberFault readNumber(std::string_view word, double& value) {
  if (word.find_first_not_of("0123456789+-.eE") != std::string_view::npos) {
    return NumberFault::kNotANumber;  // inf, nan, hexadecimal, letters, other characters
  }
  // std::from_chars takes a leading '-' but not a '+'.
  if (!word.empty() && word.front() == '+') {
    word.remove_prefix(1);
    if (!word.empty() && word.front() == '-') return NumberFault::kNotANumber;
  }
  const char* end = word.data() + word.size();
  const auto [stop, ec] = std::from_chars(word.data(), end, value, std::chars_format::general);
  if (word.empty() || stop != end) return NumberFault::kNotANumber;
  if (ec == std::errc::result_out_of_range) return NumberFault::kOutOfRange;
  if (ec != std::errc() || !std::isfinite(value)) return NumberFault::kNotANumber;
  return NumberFault::kNone;
}

PumpPointsError lineError(int line, const std::string& what) {
  return {line, "line " + std::to_string(line) + ": " + what};
}

// The numbers of one line, comment already removed; an empty list for a blank line.
std::variant<std::vector<std::string_view>, PumpPointsError> wordsOf(std::string_view text,
                                                                     int line) {
  std::vector<std::string_view> words;
  bool commaPending = false;
  std::size_t i = 0;
  while (true) {
    while (i < text.size() && isBlank(text[i])) ++i;
    if (i == text.size()) break;
    if (text[i] == ',') {
      if (words.empty() || commaPending) {
        return lineError(line, "a comma must stand between two numbers");
      }
      commaPending = true;
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < text.size() && !isBlank(text[i]) && text[i] != ',') ++i;
    words.push_back(text.substr(start, i - start));
    commaPending = false;
  }
  if (commaPending) return lineError(line, "a comma must stand between two numbers");
  return words;
}

}  // namespace

PumpPointsResult readPumpPoints(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

  std::vector<FlowHead> points;
  std::map<double, int> lineOfFlow;  // the line each flow rate was read on
  int line = 0;
  while (!text.empty()) {
    ++line;
    const std::size_t newline = text.find('\n');
    std::string_view content = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    if (content.ends_with('\r')) content.remove_suffix(1);
    content = content.substr(0, content.find('#'));

    auto split = wordsOf(content, line);
    if (auto* error = std::get_if<PumpPointsError>(&split)) return *error;
    const auto& words = std::get<std::vector<std::string_view>>(split);
    if (words.empty()) continue;

    double values[2] = {0, 0};
    for (std::size_t w = 0; w < words.size(); ++w) {
      double value = 0;
      switch (readNumber(words[w], value)) {
        case NumberFault::kNone:
          break;
        case NumberFault::kNotANumber:
          return lineError(line, quoted(words[w]) + " is not a number");
        case NumberFault::kOutOfRange:
          return lineError(line, quoted(words[w]) + " is out of range");
      }
      if (w < 2) values[w] = value;
    }
    if (words.size() == 1) return lineError(line, "a pair needs two numbers");
    if (words.size() > 2) {
      return lineError(line,
                       "a pair needs two numbers, the line has " + std::to_string(words.size()));
    }
    const auto [at, added] = lineOfFlow.emplace(values[0], line);
    if (!added) {
      return lineError(line, "the flow rate " + quoted(words[0]) + " is already on line " +
                                 std::to_string(at->second));
    }
    points.push_back({values[0], values[1]});
  }

  if (points.empty()) return PumpPointsError{0, "no usable point; at least 2 are needed"};
  if (points.size() == 1) return PumpPointsError{0, "only 1 usable point; at least 2 are needed"};
  return points;
}

}  // namespace hydraulics

// The pump point file: its text of lines of a flow rate and a head (and the efficiency and the NPSH
// required where the maker gives them), comments and blank lines between them, read from the file
// opened once and written whole.
#include "datafiles/pump_point_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>

#include "naming.h"
#include "sites.h"

namespace datafiles {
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

enum class NumberFault { kNone, kNotANumber, kTooLarge, kTooSmall };

// Whether a well-formed decimal beyond the doubles lies on their small side (below 1 in
// magnitude, as "1e-400" or a point and 400 zeros before its digit) rather than their large one:
// the place of its first non-zero digit, moved by its exponent.
bool tinyMagnitude(std::string_view word) {
  const std::size_t e = word.find_first_of("eE");
  const std::string_view mantissa = word.substr(0, e);
  long long place = 0;  // the power of ten of the first non-zero digit
  const std::size_t point = mantissa.find('.');
  const std::string_view whole = mantissa.substr(0, point);
  const std::size_t firstWhole = whole.find_first_not_of("+-0");
  if (firstWhole != std::string_view::npos) {
    place = static_cast<long long>(whole.size() - firstWhole) - 1;
  } else if (point != std::string_view::npos) {
    const std::size_t firstFraction = mantissa.find_first_not_of('0', point + 1);
    place = -static_cast<long long>(firstFraction - point);
  }
  if (e == std::string_view::npos) return place < 0;
  std::string_view exponent = word.substr(e + 1);
  if (!exponent.empty() && exponent.front() == '+') exponent.remove_prefix(1);
  long long shift = 0;
  const auto [stop, err] =
      std::from_chars(exponent.data(), exponent.data() + exponent.size(), shift);
  if (err != std::errc()) return exponent.starts_with('-');  // an exponent beyond any measure
  return place + shift < 0;
}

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
  if (ec == std::errc::result_out_of_range)
    return tinyMagnitude(word) ? NumberFault::kTooSmall : NumberFault::kTooLarge;
  if (ec != std::errc() || !std::isfinite(value)) return NumberFault::kNotANumber;
  // What a real of the programs (a float) cannot hold cannot be drawn either: its squares and
  // differences would leave the doubles of the chart.
  if (std::abs(value) > FLT_MAX) return NumberFault::kTooLarge;
  if (value != 0 && std::abs(value) < FLT_MIN) return NumberFault::kTooSmall;
  return NumberFault::kNone;
}

PumpPointsError lineError(int line, const std::string& what) {
  return {line, "line " + std::to_string(line) + ": " + what};
}

// The values of one line, comment already removed (an empty list for a blank line), and whether
// any two of them are separated by a comma, and any two by blanks alone.
struct LineWords {
  std::vector<std::string_view> words;
  bool byComma = false;
  bool byBlanks = false;
};

std::variant<LineWords, PumpPointsError> wordsOf(std::string_view text, int line) {
  LineWords out;
  std::vector<std::string_view>& words = out.words;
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
    if (!words.empty()) (commaPending ? out.byComma : out.byBlanks) = true;
    words.push_back(text.substr(start, i - start));
    commaPending = false;
  }
  if (commaPending) return lineError(line, "a comma must stand between two numbers");
  return out;
}

// The message of a value that is no number of the programs' reals, or "".
std::string numberFault(std::string_view word, double& value) {
  switch (readNumber(word, value)) {
    case NumberFault::kNone:
      break;
    case NumberFault::kNotANumber:
      return quoted(word) + " is not a number";
    case NumberFault::kTooLarge:
      return quoted(word) + " is out of range: beyond ±3.4E+38, the largest real of the programs";
    case NumberFault::kTooSmall:
      return quoted(word) +
             " is out of range: nearer to 0 than ±1.2E-38, the smallest real of the programs";
  }
  return "";
}

// The word that stands for a value of the efficiency or NPSH column not known at a point.
constexpr std::string_view kNotKnown = "-";

// The efficiency column holds percentages of 0 ... 100.
constexpr double kMostEfficiency = 100;

}  // namespace

PumpPointsResult parsePumpPoints(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

  std::vector<PumpPoint> points;
  std::map<double, int> lineOfFlow;  // the line each flow rate was read on
  std::size_t columns = 0;           // the values of the first point's line, and its line
  int columnsLine = 0;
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
    const LineWords& lineWords = std::get<LineWords>(split);
    const std::vector<std::string_view>& words = lineWords.words;
    if (words.empty()) continue;

    // Q and H are numbers; the efficiency and the NPSH required a number or '-'.
    double values[kMostPumpColumns] = {0, 0, 0, 0};
    bool known[kMostPumpColumns] = {true, true, false, false};
    for (std::size_t w = 0; w < words.size(); ++w) {
      if (w >= 2 && words[w] == kNotKnown) continue;
      double value = 0;
      const std::string fault = numberFault(words[w], value);
      if (!fault.empty()) return lineError(line, fault);
      if (w < kMostPumpColumns) {
        values[w] = value;
        known[w] = true;
      }
    }
    if (words.size() == 1) return lineError(line, "a pair needs two numbers");
    if (words.size() > kMostPumpColumns) {
      return lineError(line,
                       "a point holds 2 ... 4 values (Q, H, efficiency, NPSH required), the "
                       "line has " +
                           std::to_string(words.size()));
    }
    if (lineWords.byComma && lineWords.byBlanks) {
      return lineError(line,
                       "the values are separated by commas and by blanks alike (a decimal comma, "
                       "as in '10,5'? write 10.5): separate them all by commas or all by blanks");
    }
    if (columns == 0) {
      columns = words.size();
      columnsLine = line;
    } else if (words.size() != columns) {
      return lineError(line, std::to_string(words.size()) + " values, but line " +
                                 std::to_string(columnsLine) + " has " + std::to_string(columns) +
                                 ": every point gives the same columns (Q, H, then efficiency, "
                                 "then NPSH required; '-' where one is not known)");
    }
    if (known[2] && !(values[2] >= 0 && values[2] <= kMostEfficiency)) {
      return lineError(line, "the efficiency " + quoted(words[2]) + " is not within 0 ... 100 %");
    }
    if (known[3] && !(values[3] >= 0)) {
      return lineError(line, "the NPSH required " + quoted(words[3]) + " is below 0 m");
    }
    const auto [at, added] = lineOfFlow.emplace(values[0], line);
    if (!added) {
      return lineError(line, "the flow rate " + quoted(words[0]) + " is already on line " +
                                 std::to_string(at->second));
    }
    PumpPoint point{values[0], values[1]};
    if (known[2]) point.efficiency = values[2];
    if (known[3]) point.npshRequired = values[3];
    points.push_back(point);
  }

  if (points.empty()) return PumpPointsError{0, "no usable point; at least 2 are needed"};
  if (points.size() == 1) return PumpPointsError{0, "only 1 usable point; at least 2 are needed"};
  return points;
}

std::variant<PumpPointFile, std::string> readPumpPointFile(const std::string& fileName) {
  // Without waiting: a FIFO opens at once (and is refused below) instead of waiting for a writer;
  // everything after the open looks at the file opened, never at the name again.
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return fileName + ": cannot be opened: " + std::strerror(errno);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fileName + ": cannot be opened: " + std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return fileName + ": not a regular file";
  const std::string tooLarge = fileName + ": larger than 1 MiB, not a pump point file";
  if (static_cast<std::uintmax_t>(st.st_size) > kLargestPumpPointFile) return tooLarge;
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // The file's size and one byte more are asked for, so that a file grown since the fstat shows;
  // one that goes on growing is read up to one byte past the limit.
  std::string text(static_cast<std::size_t>(st.st_size) + 1, '\0');
  std::size_t size = 0;
  for (;;) {
    if (size == text.size()) {
      if (size > kLargestPumpPointFile) break;
      text.resize(std::min(2 * size, kLargestPumpPointFile + 1));
    }
    const ssize_t n = ::read(fd, text.data() + size, text.size() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fileName + ": cannot be read: " + std::strerror(errno);
    if (n == 0) break;
    size += static_cast<std::size_t>(n);
  }
  if (size > kLargestPumpPointFile) return tooLarge;
  text.resize(size);
  PumpPointsResult points = parsePumpPoints(text);
  if (const auto* e = std::get_if<PumpPointsError>(&points)) return fileName + ": " + e->message;
  return PumpPointFile{std::get<std::vector<PumpPoint>>(std::move(points)), {st.st_dev, st.st_ino}};
}

std::string pumpPointText(std::span<const PumpPoint> points) {
  std::size_t columns = 2;
  for (const PumpPoint& p : points) {
    if (p.efficiency) columns = std::max<std::size_t>(columns, 3);
    if (p.npshRequired) columns = 4;
  }
  std::string text = "# Q (l/s)  H (m)";
  if (columns >= 3) text += "  efficiency (%)";
  if (columns == 4) text += "  NPSH required (m)";
  text += '\n';
  const auto append = [&](const std::optional<double>& v) {
    char buf[32];
    buf[0] = ' ';
    char* end = buf + 1;
    if (v) {
      end = std::to_chars(end, buf + sizeof buf, *v).ptr;
    } else {
      *end++ = kNotKnown.front();
    }
    text.append(buf, end);
  };
  for (const PumpPoint& p : points) {
    char buf[64];
    auto end = std::to_chars(buf, buf + sizeof buf, p.Q).ptr;
    *end++ = ' ';
    end = std::to_chars(end, buf + sizeof buf, p.H).ptr;
    text.append(buf, end);
    if (columns >= 3) append(p.efficiency);
    if (columns == 4) append(p.npshRequired);
    text += '\n';
  }
  return text;
}

void writePumpPointFile(const std::string& fileName, std::span<const PumpPoint> points) {
  const numbers::At at(site::kPumpPointsWrite);
  naming(fileName, [&] { console::writeWholeFile(fileName, pumpPointText(points)); });
}

}  // namespace datafiles

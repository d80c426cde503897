// Number forms: the numeric print form, the formatted numeric field (on the screen and in a data
// file) and the numeric reading of typed answers and file fields. Every form starts from the
// value's 16-significant-digit decimal; the digits are handled as text from there on, so that no
// binary rounding creeps in after the one correct decimal rounding.
#include "numbers/numform.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace numbers {

namespace {

constexpr int kDigits = 16;

// |value| rounded to 16 significant digits (halves to even): |value| = 0.digits * 10^pointPos,
// digits[0] != '0'. Only for finite non-zero values.
struct Decimal16 {
  std::string digits;  // exactly 16 digits
  int pointPos = 0;    // digits standing before the decimal point (may be <= 0 or > 16)
};

Decimal16 decimal16(long double value) {
  // glibc prints the exact binary value correctly rounded, ties to even; the digits are taken
  // without relying on the radix character, which depends on the locale.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15Le", std::fabs(value));
  Decimal16 d;
  const char* p = buf;
  for (; *p != '\0' && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
  int exponent = 0;
  if (*p == 'e') {
    ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    for (; *p >= '0' && *p <= '9'; ++p) exponent = exponent * 10 + (*p - '0');
    if (negative) exponent = -exponent;
  }
  d.pointPos = exponent + 1;
  return d;
}

void cutTrailingZeros(std::string& s) {
  const std::size_t last = s.find_last_not_of('0');
  s.erase(last == std::string::npos ? 0 : last + 1);
}

// A value without a 16-digit decimal (never stored by the programs: toReal refuses it).
std::string nonFiniteForm(long double value) {
  if (std::isnan(value)) return " NaN ";
  return value < 0 ? "-INF " : " INF ";
}

// The pattern's integer and fraction places.
struct Pattern {
  int intPlaces = 0;
  int fracPlaces = 0;
  bool point = false;
};

Pattern parsePattern(std::string_view pattern) {
  Pattern p;
  for (char c : pattern) {
    if (c == '.') {
      p.point = true;
    } else if (p.point) {
      ++p.fracPlaces;
    } else {
      ++p.intPlaces;
    }
  }
  return p;
}

// The value's 16-digit decimal rounded half-up in magnitude to the pattern's fraction places.
struct RoundedField {
  bool negative = false;
  std::string intDigits;   // no leading zeros; empty for a zero integer part
  std::string fracDigits;  // exactly fracPlaces digits
};

RoundedField roundToPlaces(long double value, int fracPlaces) {
  RoundedField r;
  r.negative = value < 0;
  std::string intPart;
  std::string fracPart;
  if (value != 0) {
    const Decimal16 d = decimal16(value);
    if (d.pointPos <= 0) {
      fracPart = std::string(static_cast<std::size_t>(-d.pointPos), '0') + d.digits;
    } else if (d.pointPos < kDigits) {
      intPart = d.digits.substr(0, static_cast<std::size_t>(d.pointPos));
      fracPart = d.digits.substr(static_cast<std::size_t>(d.pointPos));
    } else {
      intPart = d.digits + std::string(static_cast<std::size_t>(d.pointPos - kDigits), '0');
    }
  }
  const auto places = static_cast<std::size_t>(fracPlaces);
  if (fracPart.size() < places + 1) fracPart.resize(places + 1, '0');
  const bool roundUp = fracPart[places] >= '5';
  std::string kept = intPart + fracPart.substr(0, places);
  if (roundUp) {
    std::size_t i = kept.size();
    while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
    if (i == 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[i - 1];
    }
  }
  r.fracDigits = kept.substr(kept.size() - places);
  r.intDigits = kept.substr(0, kept.size() - places);
  const std::size_t first = r.intDigits.find_first_not_of('0');
  r.intDigits.erase(0, first == std::string::npos ? r.intDigits.size() : first);
  return r;
}

// Places the rounded field needs before the point: its integer digits and the minus.
int placesNeeded(const RoundedField& r) {
  return static_cast<int>(r.intDigits.size()) + (r.negative ? 1 : 0);
}

// The written field: sign, integer digits (a single '0' for a zero integer part when a place is
// left for it), point and fraction digits, blanks on the left up to intPlaces.
std::string layOut(const RoundedField& r, const Pattern& p, int intPlaces) {
  std::string integer = r.intDigits;
  if (integer.empty() && placesNeeded(r) < intPlaces) integer.push_back('0');
  if (r.negative) integer.insert(integer.begin(), '-');
  std::string field(static_cast<std::size_t>(intPlaces) - integer.size(), ' ');
  field += integer;
  if (p.point) {
    field.push_back('.');
    field += r.fracDigits;
  }
  return field;
}

// The '%' field of a value that needs more integer places than the pattern has.
std::string overflowField(long double value) {
  const std::string form = numberForm(value);
  return "%" + (form[0] == ' ' ? form.substr(1) : form);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A whole number of '&' form: its digits in the base, the low 16 bits taken as signed.
long double ampersandNumber(std::string_view text, std::size_t i, int base) {
  std::uint16_t bits = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit = -1;
    if (isDigit(c)) {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    }
    if (digit < 0 || digit >= base) break;
    bits = static_cast<std::uint16_t>(bits * base + digit);
  }
  return static_cast<std::int16_t>(bits);
}

}  // namespace

std::string numberForm(long double value) {
  if (!std::isfinite(value)) return nonFiniteForm(value);
  if (value == 0) return " 0 ";
  const Decimal16 d = decimal16(value);
  std::string out(1, value < 0 ? '-' : ' ');
  if (d.pointPos >= 0 && d.pointPos <= kDigits) {
    // Plain form: 0.1 <= |v| < 1e16.
    const auto split = static_cast<std::size_t>(d.pointPos);
    std::string fraction = d.digits.substr(split);
    cutTrailingZeros(fraction);
    out += d.digits.substr(0, split);
    if (!fraction.empty()) out += "." + fraction;
  } else {
    std::string rest = d.digits.substr(1);
    cutTrailingZeros(rest);
    out.push_back(d.digits[0]);
    if (!rest.empty()) out += "." + rest;
    const int exponent = d.pointPos - 1;
    char buf[16];
    std::snprintf(buf, sizeof buf, "E%c%03d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    out += buf;
  }
  out.push_back(' ');
  return out;
}

std::string formatField(std::string_view pattern, long double value) {
  if (!std::isfinite(value)) return overflowField(value);
  const Pattern p = parsePattern(pattern);
  const RoundedField r = roundToPlaces(value, p.fracPlaces);
  if (placesNeeded(r) > p.intPlaces) return overflowField(value);
  return layOut(r, p, p.intPlaces);
}

std::string formatFieldForFile(std::string_view pattern, long double value) {
  const std::string field = formatField(pattern, value);
  if (!std::isfinite(value) || (!field.empty() && field[0] == ' ')) return field;
  // One blank, then the field as wide as its digits need.
  const Pattern p = parsePattern(pattern);
  const RoundedField r = roundToPlaces(value, p.fracPlaces);
  const int wide = placesNeeded(r) + (r.intDigits.empty() ? 1 : 0);  // room for a single '0'
  std::string out(1, ' ');
  out += layOut(r, p, wide);
  return out;
}

long double parseNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && text[i] == '&') {
    ++i;
    if (i >= text.size()) return 0;
    switch (text[i]) {
      case 'H':
      case 'h':
        return ampersandNumber(text, i + 1, 16);
      case 'O':
      case 'o':
      case 'Q':
      case 'q':
        return ampersandNumber(text, i + 1, 8);
      case 'B':
      case 'b':
        return ampersandNumber(text, i + 1, 2);
      default:
        return isDigit(text[i]) ? ampersandNumber(text, i, 8) : 0;
    }
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // The mantissa's digits and point, copied into a clean text for the conversion.
  std::string number;
  bool anyDigit = false;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    number.push_back(text[i]);
    anyDigit = true;
  }
  if (i < text.size() && text[i] == '.') {
    number.push_back('.');
    for (++i; i < text.size() && isDigit(text[i]); ++i) {
      number.push_back(text[i]);
      anyDigit = true;
    }
  }
  if (!anyDigit) return 0;
  // The exponent counts only with at least one digit; its value as written decides the range.
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    bool expNegative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      expNegative = text[j] == '-';
      ++j;
    }
    if (j < text.size() && isDigit(text[j])) {
      int exponent = 0;
      for (; j < text.size() && isDigit(text[j]); ++j)
        if (exponent <= 306) exponent = exponent * 10 + (text[j] - '0');
      if (exponent > 306) return 0;
      number += (expNegative ? "e-" : "e") + std::to_string(exponent);
    }
  }
  long double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Far beyond the long double range through sheer length of digits: too large or too small.
    const std::size_t firstNonZero = number.find_first_not_of("0.");
    const std::size_t pointAt = number.find('.');
    const bool large = firstNonZero != std::string::npos &&
                       (pointAt == std::string::npos || firstNonZero < pointAt);
    value = large ? HUGE_VALL : 0;
  }
  (void)end;
  return negative ? -value : value;
}

}  // namespace numbers

// The shortest decimal of a single-precision value that reads back to it as a typed answer.
#include "handbook/answer_text.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "handbook/lookup_error.h"
#include "numbers/fault.h"
#include "numbers/numform.h"

namespace handbook {

namespace {

// The digits of `value` rounded to `digits` significant digits, written plain or with an
// exponent as answerText describes.
std::string decimal(float value, int digits) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
  // buffer: [-]d[.ddd]e(+|-)xx
  std::string text(buffer);
  const std::size_t e = text.find('e');
  const int exponent = std::atoi(text.c_str() + e + 1);
  const bool negative = text[0] == '-';
  std::string mantissa;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i)
    if (text[i] != '.') mantissa += text[i];
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
  const int places = static_cast<int>(mantissa.size());
  // Put together by appending (GCC 12 misreads some text + text forms in optimised builds).
  std::string out;
  if (negative) out += '-';
  if (exponent < -5 || exponent >= 15) {
    out += mantissa[0];
    if (places > 1) {
      out += '.';
      out.append(mantissa, 1);
    }
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%+03d", exponent);
    out += tail;
    return out;
  }
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += mantissa;
    return out;
  }
  const std::size_t whole = static_cast<std::size_t>(exponent + 1);
  if (mantissa.size() <= whole) {
    out += mantissa;
    out.append(whole - mantissa.size(), '0');
    return out;
  }
  out.append(mantissa, 0, whole);
  out += '.';
  out.append(mantissa, whole);
  return out;
}

}  // namespace

std::string answerText(float value) {
  if (value == 0) return "0";
  for (int digits = 1; digits < 9; ++digits) {
    std::string text = decimal(value, digits);
    // A text beyond the single-precision range reads as infinity here, no fault.
    if (static_cast<float>(numbers::parseNumber(text)) == value) return text;
  }
  // Nine significant digits tell every single-precision value apart.
  return decimal(value, 9);
}

Answer answerOf(long double value) {
  const long double limit = static_cast<long double>(FLT_MAX) + std::ldexp(1.0L, 103);
  if (!(std::fabs(value) < limit))
    throw LookupError("the value is beyond the single-precision range of the dialogues");
  const float stored = numbers::toReal(value);
  Answer a;
  a.text = answerText(stored);
  a.value = numbers::parseNumber(a.text);
  return a;
}

}  // namespace handbook

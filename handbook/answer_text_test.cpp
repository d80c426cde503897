// The text of a derived value: the shortest decimal that a typed answer reads back to the same
// single-precision value, in the forms the dialogues read.
#include "handbook/answer_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "handbook/lookup_error.h"
#include "numbers/fault.h"
#include "numbers/numform.h"

namespace {

TEST(AnswerTextTest, ShortestDecimalInPlainOrExponentForm) {
  struct Case {
    float value;
    const char* text;
  };
  for (const Case& c : {
           Case{0.0131f, "0.0131"},
           Case{1.8f, "1.8"},
           Case{0.0f, "0"},
           Case{150.0f, "150"},
           Case{-2.5f, "-2.5"},
           Case{1200.0f, "1200"},
           Case{0.1f, "0.1"},
           Case{1e-5f, "0.00001"},
           Case{1.31e-6f, "1.31e-06"},
           Case{1e15f, "1e+15"},
           Case{123456789.0f, "123456790"},
           Case{FLT_MAX, "3.4028235e+38"},
           Case{FLT_TRUE_MIN, "1e-45"},
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(handbook::answerText(c.value), c.text);
  }
}

// Over a sweep of bit patterns through every binade: the text reads back to the value, and no
// text of one digit fewer does (so it is the shortest).
TEST(AnswerTextTest, EveryValueReadsBackAndNoShorterTextDoes) {
  std::uint32_t state = 12345;
  int checked = 0;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1664525u + 1013904223u;
    const std::uint32_t bits = state & 0x7F7FFFFFu;  // finite, positive
    float value;
    std::memcpy(&value, &bits, sizeof value);
    if (value == 0) continue;
    const std::string text = handbook::answerText(value);
    ASSERT_EQ(numbers::toReal(numbers::parseNumber(text)), value) << text;
    // Its significant digits: without the zeros that only place the point.
    std::string mantissa;
    for (char c : text.substr(0, text.find('e')))
      if (c >= '0' && c <= '9') mantissa += c;
    mantissa.erase(0, mantissa.find_first_not_of('0'));
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    const int digits = static_cast<int>(mantissa.size());
    char shorter[64];
    if (digits > 1) {
      std::snprintf(shorter, sizeof shorter, "%.*e", digits - 2, static_cast<double>(value));
      EXPECT_NE(numbers::toReal(numbers::parseNumber(shorter)), value) << text << " " << shorter;
    }
    ++checked;
  }
  EXPECT_GT(checked, 19000);
}

TEST(AnswerTextTest, AnswerOfRoundsAsTheDialogueStoresAndRefusesBeyondTheRange) {
  const handbook::Answer ten = handbook::answerOf(36 / 3.6L);
  EXPECT_EQ(ten.text, "10");
  EXPECT_EQ(ten.value, 10);
  const handbook::Answer third = handbook::answerOf(1 / 3.0L);
  EXPECT_EQ(third.text, "0.33333334");
  EXPECT_EQ(numbers::toReal(third.value), 1 / 3.0f);
  EXPECT_THROW(handbook::answerOf(1e39L), handbook::LookupError);
  EXPECT_THROW(handbook::answerOf(NAN), handbook::LookupError);
}

}  // namespace

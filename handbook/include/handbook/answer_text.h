// The text of a derived value as the dialogues take it: the shortest decimal that a typed answer
// reads back to the same single-precision value.
#pragma once

#include <string>

namespace handbook {

// The shortest decimal text (fewest significant digits) that numbers::parseNumber reads to a
// value which numbers::toReal rounds to `value` exactly; plain ('0.0131', '150', '-2.5') for
// magnitudes of 1e-5 ... 1e15, else with an exponent ('1.31e-06'). `value` must be finite.
//   answerText(0.0131f) == "0.0131",  answerText(1.8f) == "1.8",  answerText(0.0f) == "0"
std::string answerText(float value);

// A derived value as a dialogue is given it: the text typed and the value a typed answer reads
// from that text (numbers::parseNumber(text)).
struct Answer {
  std::string text;
  long double value = 0;
};

// `value` rounded to single precision, as the dialogue stores the answer, with answerText of it.
// A value beyond the single-precision range, or not a number, is a LookupError.
//   answerOf(36 / 3.6L).text == "10"
Answer answerOf(long double value);

}  // namespace handbook

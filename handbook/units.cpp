// The units of the quantities of a description and their conversion to the dialogues' units.
#include "handbook/units.h"

#include <array>
#include <cctype>
#include <string>

#include "handbook/lookup_error.h"
#include "numbers/numform.h"

namespace handbook {

namespace {

// A unit of a quantity: a value in it is (value * 10^tenPower) * multiply / divide in the
// dialogue's unit. The power of ten is applied to the written decimal exactly.
struct Unit {
  Quantity quantity;
  std::string_view name;
  int tenPower = 0;
  long double multiply = 1;
  // A divisor of its own lets 36 m3/h be divided once by 3.6, giving 10, with no rounded 1/3.6 in
  // between.
  long double divide = 1;
  bool shown = true;  // listed in the message of an unknown unit (the superscript spellings not)
};

// The dialogue's unit of each quantity stands first among its units.
constexpr std::array kUnits{
    Unit{Quantity::kLength, "m"},
    Unit{Quantity::kLength, "km", 3},
    Unit{Quantity::kDiameter, "mm"},
    Unit{Quantity::kDiameter, "cm", 1},
    Unit{Quantity::kDiameter, "m", 3},
    Unit{Quantity::kRoughness, "mm"},
    Unit{Quantity::kRoughness, "um", -3},
    Unit{Quantity::kRoughness, "\xC2\xB5m", -3, 1, 1, false},  // µm, the micro sign
    Unit{Quantity::kRoughness, "\xCE\xBCm", -3, 1, 1, false},  // μm, the Greek mu
    Unit{Quantity::kRoughness, "m", 3},
    Unit{Quantity::kHead, "m"},
    Unit{Quantity::kPressure, "kPa"},
    Unit{Quantity::kPressure, "Pa", -3},
    Unit{Quantity::kPressure, "MPa", 3},
    Unit{Quantity::kPressure, "bar", 2},
    Unit{Quantity::kPressure, "kgf/cm2", 0, 98.0665L},
    Unit{Quantity::kPressure, "kgf/cm\xC2\xB2", 0, 98.0665L, 1, false},
    Unit{Quantity::kDensity, "kg/m3"},
    Unit{Quantity::kDensity, "kg/m\xC2\xB3", 0, 1, 1, false},
    Unit{Quantity::kDensity, "g/cm3", 3},
    Unit{Quantity::kDensity, "g/cm\xC2\xB3", 3, 1, 1, false},
    Unit{Quantity::kDensity, "t/m3", 3},
    Unit{Quantity::kDensity, "t/m\xC2\xB3", 3, 1, 1, false},
    Unit{Quantity::kViscosity, "St"},
    Unit{Quantity::kViscosity, "cSt", -2},
    Unit{Quantity::kViscosity, "mm2/s", -2},
    Unit{Quantity::kViscosity, "mm\xC2\xB2/s", -2, 1, 1, false},
    Unit{Quantity::kViscosity, "cm2/s", 0},
    Unit{Quantity::kViscosity, "cm\xC2\xB2/s", 0, 1, 1, false},
    Unit{Quantity::kViscosity, "m2/s", 4},
    Unit{Quantity::kViscosity, "m\xC2\xB2/s", 4, 1, 1, false},
    Unit{Quantity::kFlow, "l/s"},
    Unit{Quantity::kFlow, "L/s", 0, 1, 1, false},
    Unit{Quantity::kFlow, "m3/s", 3},
    Unit{Quantity::kFlow, "m\xC2\xB3/s", 3, 1, 1, false},
    Unit{Quantity::kFlow, "m3/h", 0, 1, 3.6L},
    Unit{Quantity::kFlow, "m\xC2\xB3/h", 0, 1, 3.6L, false},
};

// A written exponent beyond this reads as 0 in a typed answer.
constexpr int kLargestExponent = 306;

// Plain comparisons take any char, including the bytes of a UTF-8 unit name, which may be negative
// and which std::isdigit does not accept.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Drops blanks and tabs at both ends; a line break stays. The result points into the caller's
// characters and is valid only as long as they are.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Lists the units in the order of kUnits, so the dialogue's own unit comes first: a pressure gives
// "kPa, Pa, MPa, bar, kgf/cm2". Reordering the table changes the messages.
std::string knownUnits(Quantity quantity) {
  std::string list;
  for (const Unit& u : kUnits) {
    if (u.quantity != quantity || !u.shown) continue;
    list += (list.empty() ? "" : ", ") + std::string(u.name);
  }
  return list;
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Refuses a value that the dialogue cannot store into a real.
void inRange(long double value, std::string_view written) {
  // answerOf is called here for its LookupError alone; the new message quotes the text as the user
  // wrote it.
  try {
    (void)answerOf(value);
  } catch (const LookupError&) {
    throw LookupError(quoted(written) + " is beyond the single-precision range");
  }
}

}  // namespace

// Must name the same unit as the first row of the quantity in kUnits, since convert asks for a
// bare number in this unit. The superscript in the density is a matter of spelling.
std::string_view dialogueUnit(Quantity quantity) {
  switch (quantity) {
    case Quantity::kLength:
    case Quantity::kHead:
      return "m";
    case Quantity::kDiameter:
    case Quantity::kRoughness:
      return "mm";
    case Quantity::kPressure:
      return "kPa";
    case Quantity::kDensity:
      return "kg/m\xC2\xB3";
    case Quantity::kViscosity:
      return "St";
    case Quantity::kFlow:
      return "l/s";
  }
  // Reached only by a value that no case above names.
  return "";
}

// The article belongs to the name, because the messages put it straight after "for" or "units of".
std::string_view quantityName(Quantity quantity) {
  switch (quantity) {
    case Quantity::kLength:
      return "a length";
    case Quantity::kDiameter:
      return "a diameter";
    case Quantity::kRoughness:
      return "a roughness";
    case Quantity::kHead:
      return "an elevation or head";
    case Quantity::kPressure:
      return "a pressure";
    case Quantity::kDensity:
      return "a density";
    case Quantity::kViscosity:
      return "a kinematic viscosity";
    case Quantity::kFlow:
      return "a flow rate";
  }
  return "";
}

// Looks no further than the first character after blanks and one sign. A lone "." therefore passes
// here, and convert refuses it for having no digit.
bool beginsWithNumber(std::string_view written) {
  std::string_view t = trimmed(written);
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) t.remove_prefix(1);
  return !t.empty() && (isDigit(t.front()) || t.front() == '.');
}

// Scans the number, then looks up the rest as a unit of the given quantity, and throws LookupError
// for whatever it refuses. For 2.5 bar the mantissa "2.5" gets the exponent 0 + 2 and is read as
// 2.5e2, which is 250 kPa.
Converted convert(std::string_view written, Quantity quantity) {
  const std::string_view text = trimmed(written);
  // The number: sign, mantissa, exponent.
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  // Set by digits on either side of the point, so ".5" and "5." are numbers while "." and "+" are
  // not.
  bool anyDigit = false;
  while (i < text.size() && isDigit(text[i])) ++i, anyDigit = true;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, anyDigit = true;
  }
  if (!anyDigit)
    throw LookupError(quoted(written) + " is no number with a unit: write it as '2.5 bar', a " +
                      "number and then one of the units of " + std::string(quantityName(quantity)) +
                      ": " + knownUnits(quantity));
  // Marks the end of the digits without the exponent, so that a new exponent can be put after them
  // below.
  const std::size_t mantissaEnd = i;
  int exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    // Looks ahead with its own index: i moves on only once a digit follows the e. In "5e bar" the
    // number stays "5" and "e bar" is looked up as the unit.
    std::size_t j = i + 1;
    bool negative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) negative = text[j++] == '-';
    if (j < text.size() && isDigit(text[j])) {
      for (; j < text.size() && isDigit(text[j]); ++j) {
        // Stops growing once past the limit, so a long row of digits cannot overflow the int: the
        // largest value reached is 306 * 10 + 9 = 3069. The remaining digits are still consumed.
        if (exponent <= kLargestExponent) exponent = exponent * 10 + (text[j] - '0');
      }
      // Tested before the sign is applied, so e400 and e-400 are both refused.
      if (exponent > kLargestExponent)
        throw LookupError(quoted(written) + ": a typed answer reads an exponent beyond +-306 as 0");
      if (negative) exponent = -exponent;
      i = j;
    }
  }
  Converted c;
  c.number = std::string(text.substr(0, i));
  std::string_view rest = text.substr(i);
  // Without this test "1,5 bar" would be refused as having the unknown unit ",5 bar", which hides
  // the real mistake.
  if (rest.size() >= 2 && (rest[0] == ',' && isDigit(rest[1])))
    throw LookupError(quoted(written) + ": write the decimal point as '.'");
  // The blank before the unit is optional: "+2.5bar" reads like "+2.5 bar".
  const std::string_view unitName = trimmed(rest);
  c.unit = std::string(unitName);
  if (unitName.empty())
    throw LookupError(quoted(written) +
                      " gives no unit: write the number bare, without quotes, "
                      "in " +
                      std::string(dialogueUnit(quantity)) + ", or with one of the units of " +
                      std::string(quantityName(quantity)) + ": " + knownUnits(quantity));

  // The quantity is part of the match, since "m" has the power 0 for a length but 3 for a
  // diameter. Names are compared exactly, so "Bar" is unknown.
  const Unit* unit = nullptr;
  for (const Unit& u : kUnits)
    if (u.quantity == quantity && u.name == unitName) unit = &u;
  if (unit == nullptr)
    throw LookupError("unknown unit " + quoted(unitName) + " for " +
                      std::string(quantityName(quantity)) + "; known: " + knownUnits(quantity));

  // Decided by the factors and not by the name, so cm2/s and L/s also keep the number as written:
  // "1200.0" does not become "1200".
  if (unit->tenPower == 0 && unit->multiply == 1 && unit->divide == 1) {
    c.answer.text = c.number;
    c.answer.value = numbers::parseNumber(c.number);
    c.changed = false;
    inRange(c.answer.value, written);
    return c;
  }
  // The written decimal with its exponent moved by the unit's power of ten, read exactly as a
  // typed answer reads a decimal.
  const int shiftedExponent = exponent + unit->tenPower;
  // The limit applies again after the shift: 1e306 km passes the first test, but 306 + 3 = 309
  // does not pass this one.
  if (shiftedExponent > kLargestExponent || shiftedExponent < -kLargestExponent)
    throw LookupError(quoted(written) + " is beyond the single-precision range");
  // For 1.31e-6 m2/s this builds "1.31e-2", from -6 + 4, which reads as 0.0131 St.
  const std::string shifted =
      std::string(text.substr(0, mantissaEnd)) + "e" + std::to_string(shiftedExponent);
  long double value = numbers::parseNumber(shifted);
  if (unit->multiply != 1) value *= unit->multiply;
  if (unit->divide != 1) value /= unit->divide;
  // Comes before answerOf below, so that a value out of range is refused with the written text in
  // the message.
  inRange(value, written);
  c.answer = answerOf(value);
  c.changed = true;
  return c;
}

}  // namespace handbook

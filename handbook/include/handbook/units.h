// Numbers with their units, as a person writes them ("2.5 bar", "1.31 mm2/s", "1.2 km"),
// converted to the unit that the dialogue takes for the quantity (kPa, St, m ...).
//
// The units of each quantity, the dialogue's first:
//   length (of a pipe)        m; km
//   diameter                  mm; cm, m
//   roughness                 mm; um (µm), m
//   elevation or head         m
//   pressure                  kPa; Pa, MPa, bar, kgf/cm2 (98.0665 kPa)
//   density                   kg/m3; g/cm3, t/m3
//   kinematic viscosity       St; cSt, mm2/s, cm2/s, m2/s
//   flow rate                 l/s; L/s, m3/s, m3/h
// Superscripts may stand for the powers (m², m³, mm²/s). Units are written as shown, case
// included (mPa is no MPa). A number is [+|-]digits[.digits][(e|E)[+|-]digits], with an exponent
// of at most 306 as written, as a typed answer reads it; a blank between it and the unit may be
// left out.
#pragma once

#include <string>
#include <string_view>

#include "handbook/answer_text.h"

namespace handbook {

enum class Quantity {
  kLength,
  kDiameter,
  kRoughness,
  kHead,
  kPressure,
  kDensity,
  kViscosity,
  kFlow,
};

// The unit the dialogue takes for `quantity`, as a person writes it: "m", "mm", "kPa", "kg/m³",
// "St", "l/s".
std::string_view dialogueUnit(Quantity quantity);

// The quantity in words, with its article: "a pressure", "a kinematic viscosity".
std::string_view quantityName(Quantity quantity);

// A number with its unit, converted.
struct Converted {
  Answer answer;         // in the dialogue's unit, as the dialogue is given it
  std::string number;    // the number as written ("2.5")
  std::string unit;      // the unit as written ("bar")
  bool changed = false;  // false where the unit is the dialogue's own: the number as written
};

// `written` ("2.5 bar", blanks around it allowed) as `quantity` in the dialogue's unit. A unit
// that is the dialogue's own keeps the number's text as written ("0.0131 St" answers "0.0131");
// another is converted, by a power of ten exactly on the written decimal ("1.31 mm2/s" is
// 1.31e-2 St), by another factor in long double ("36 m3/h" is 36 / 3.6 l/s), and given as
// answerOf the result. Throws LookupError for a text that is no number with a unit, for a unit
// unknown for the quantity (the message lists the known ones), and for a value beyond the single
// precision range.
//   convert("2.5 bar", Quantity::kPressure).answer.text == "250"
Converted convert(std::string_view written, Quantity quantity);

// Whether `written` begins as a number ([+|-] then a digit or a point), after blanks: a roughness
// so written is a number with a unit, anything else the name of a material.
bool beginsWithNumber(std::string_view written);

}  // namespace handbook

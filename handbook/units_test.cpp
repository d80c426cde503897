// Numbers with their units: each unit of each quantity converted to the dialogue's unit and
// written as the dialogue is given it, the dialogue's own unit keeping the number as written, and
// every way a text with a unit is refused.
#include "handbook/units.h"

#include <gtest/gtest.h>

#include "handbook/lookup_error.h"
#include "numbers/fault.h"
#include "numbers/numform.h"

namespace {

using handbook::Quantity;

// One conversion and its expected result. The expected number is not listed separately, since the
// test reads it from the answer's text.
struct Case {
  const char* written;
  Quantity quantity;
  const char* answer;  // the text the dialogue is given
  // False where the unit's factor is one, even if its name is not the dialogue's own, as with
  // cm2/s and L/s.
  bool changed;
};

// The rows cover both ways through convert: the number kept as written, and the number rewritten
// by a power of ten, a multiplier (1 kgf/cm2 is 98.0665 kPa) or a divisor (36 m3/h is 36 / 3.6 =
// 10 l/s). Signs, a leading point, a missing blank and outer blanks are mixed in.
TEST(UnitsTest, ConvertsToTheDialoguesUnit) {
  // The braced list lives until the loop ends, so the reference to each row stays valid.
  for (const Case& c : {
           Case{"1.31 mm2/s", Quantity::kViscosity, "0.0131", true},
           Case{"1.31 cSt", Quantity::kViscosity, "0.0131", true},
           Case{"0.0131 St", Quantity::kViscosity, "0.0131", false},
           Case{"1.31e-6 m2/s", Quantity::kViscosity, "0.0131", true},
           Case{"1.31 mm\u00B2/s", Quantity::kViscosity, "0.0131", true},
           Case{"0.0131 cm2/s", Quantity::kViscosity, "0.0131", false},  // St by another name
           Case{"2.5 bar", Quantity::kPressure, "250", true},
           Case{"250 kPa", Quantity::kPressure, "250", false},
           Case{"0.25 MPa", Quantity::kPressure, "250", true},
           Case{"250000 Pa", Quantity::kPressure, "250", true},
           Case{"1 kgf/cm2", Quantity::kPressure, "98.0665", true},
           Case{"-5 kPa", Quantity::kPressure, "-5", false},
           Case{"+2.5bar", Quantity::kPressure, "250", true},
           Case{".5 bar", Quantity::kPressure, "50", true},
           Case{"1.2 km", Quantity::kLength, "1200", true},
           Case{"1200.0 m", Quantity::kLength, "1200.0", false},
           Case{"150 mm", Quantity::kDiameter, "150", false},
           Case{"0.15 m", Quantity::kDiameter, "150", true},
           Case{"15 cm", Quantity::kDiameter, "150", true},
           Case{"0.1 mm", Quantity::kRoughness, "0.1", false},
           Case{"100 um", Quantity::kRoughness, "0.1", true},
           Case{"100 \u00B5m", Quantity::kRoughness, "0.1", true},
           Case{"12 m", Quantity::kHead, "12", false},
           Case{"850 kg/m3", Quantity::kDensity, "850", false},
           Case{"0.85 g/cm3", Quantity::kDensity, "850", true},
           Case{"0.998 t/m\u00B3", Quantity::kDensity, "998", true},
           Case{"36 m3/h", Quantity::kFlow, "10", true},
           Case{"100 m3/h", Quantity::kFlow, "27.777779", true},
           Case{"0.01 m3/s", Quantity::kFlow, "10", true},
           Case{"10 L/s", Quantity::kFlow, "10", false},
           Case{"  2.5 bar\t", Quantity::kPressure, "250", true},
       }) {
    // Names the row in a failure message, as the expectations below are shared by the whole table.
    SCOPED_TRACE(c.written);
    const handbook::Converted converted = handbook::convert(c.written, c.quantity);
    // Compared as text, so the trailing zero of "1200.0" has to survive, while 1.2 km has to give
    // "1200" without one.
    EXPECT_EQ(converted.answer.text, c.answer);
    // The value must be exactly what the answer's text reads as: for 100 m3/h that is 27.777779
    // and not the longer quotient 27.7777... behind it.
    EXPECT_EQ(converted.answer.value, numbers::parseNumber(c.answer));
    EXPECT_EQ(converted.changed, c.changed);
  }
}

// A power of ten moves the written decimal's point: the dialogue stores what it stores for the
// decimal typed in its own unit, with no rounding of a product in between.
TEST(UnitsTest, APowerOfTenIsExactOnTheWrittenDecimal) {
  for (const char* written : {"1.0000001 mm2/s", "3.3333333 bar", "0.7 km", "1.9999999e-3 MPa"}) {
    SCOPED_TRACE(written);
    // The quantity is chosen by the ending of the text, and whatever ends in neither "km" nor "s"
    // counts as a pressure. A new text of another quantity needs its own branch here.
    const handbook::Converted converted =
        handbook::convert(written, std::string(written).ends_with("km")  ? Quantity::kLength
                                   : std::string(written).ends_with("s") ? Quantity::kViscosity
                                                                         : Quantity::kPressure);
    // Joining the parts gives back the text because each one has a single blank between number and
    // unit. It also shows that the exponent of "1.9999999e-3" stays with the number.
    EXPECT_EQ(converted.number + " " + converted.unit, written);
  }
  // Here 1.0000001 with the exponent -2 and the typed 0.010000001 are the same decimal, so the two
  // must agree with no tolerance.
  EXPECT_EQ(
      numbers::toReal(handbook::convert("1.0000001 mm2/s", Quantity::kViscosity).answer.value),
      numbers::toReal(numbers::parseNumber("0.010000001")));
  // The same with the exponent 2: 3.3333333e2 is 333.33333.
  EXPECT_EQ(numbers::toReal(handbook::convert("3.3333333 bar", Quantity::kPressure).answer.value),
            numbers::toReal(numbers::parseNumber("333.33333")));
}

// Messages are compared whole, so this test also fixes the order of the units in kUnits and which
// of them are shown. A change to either has to be made in these rows as well.
TEST(UnitsTest, RefusesWhatIsNoNumberWithAKnownUnit) {
  struct Refusal {
    const char* written;
    Quantity quantity;
    const char* message;
  };
  // Two refusals share the wording about the range but come from different steps: 1e37 MPa has the
  // allowed exponent 40 and fails on its value, while 1e306 km already fails on its exponent, 309.
  // 1e400 Pa is refused earlier still, before its unit is looked up.
  for (const Refusal& r : {
           Refusal{"2.5 psi", Quantity::kPressure,
                   "unknown unit 'psi' for a pressure; known: kPa, Pa, MPa, bar, kgf/cm2"},
           Refusal{"150 mm", Quantity::kPressure,
                   "unknown unit 'mm' for a pressure; known: kPa, Pa, MPa, bar, kgf/cm2"},
           Refusal{"2.5 Bar", Quantity::kPressure,
                   "unknown unit 'Bar' for a pressure; known: kPa, Pa, MPa, bar, kgf/cm2"},
           Refusal{"1 ft", Quantity::kLength, "unknown unit 'ft' for a length; known: m, km"},
           Refusal{"1 in", Quantity::kDiameter,
                   "unknown unit 'in' for a diameter; known: mm, cm, m"},
           Refusal{"1 mPa s", Quantity::kViscosity,
                   "unknown unit 'mPa s' for a kinematic viscosity; known: St, cSt, mm2/s, "
                   "cm2/s, m2/s"},
           Refusal{"10 m3/min", Quantity::kFlow,
                   "unknown unit 'm3/min' for a flow rate; known: l/s, m3/s, m3/h"},
           Refusal{"1 lb/ft3", Quantity::kDensity,
                   "unknown unit 'lb/ft3' for a density; known: kg/m3, g/cm3, t/m3"},
           Refusal{"1,5 bar", Quantity::kPressure, "'1,5 bar': write the decimal point as '.'"},
           Refusal{"bar", Quantity::kPressure,
                   "'bar' is no number with a unit: write it as '2.5 bar', a number and then one "
                   "of the units of a pressure: kPa, Pa, MPa, bar, kgf/cm2"},
           Refusal{"150", Quantity::kDiameter,
                   "'150' gives no unit: write the number bare, without quotes, in mm, or with "
                   "one of the units of a diameter: mm, cm, m"},
           Refusal{"1e39 kPa", Quantity::kPressure,
                   "'1e39 kPa' is beyond the single-precision range"},
           Refusal{"1e37 MPa", Quantity::kPressure,
                   "'1e37 MPa' is beyond the single-precision range"},
           Refusal{"1e306 km", Quantity::kLength,
                   "'1e306 km' is beyond the single-precision range"},
           Refusal{"1e400 Pa", Quantity::kPressure,
                   "'1e400 Pa': a typed answer reads an exponent beyond +-306 as 0"},
       }) {
    SCOPED_TRACE(r.written);
    try {
      handbook::convert(r.written, r.quantity);
      // Reached when convert returns instead of throwing. It records the failure and lets the loop
      // go on to the remaining rows.
      ADD_FAILURE() << "converted";
    } catch (const handbook::LookupError& e) {
      // The wrapping in a string makes this a comparison of characters and not of pointers.
      EXPECT_EQ(std::string(e.what()), r.message);
    }
  }
}

// The question is only how the text begins: a blank, a sign or a leading point may come before the
// first digit, while a name such as "steel, new" must not be taken for a number.
TEST(UnitsTest, ARoughnessBeginningWithANumberIsANumberWithAUnit) {
  EXPECT_TRUE(handbook::beginsWithNumber("0.1 mm"));
  EXPECT_TRUE(handbook::beginsWithNumber(" .1 mm"));
  EXPECT_TRUE(handbook::beginsWithNumber("-1 mm"));
  EXPECT_FALSE(handbook::beginsWithNumber("steel, new"));
  EXPECT_FALSE(handbook::beginsWithNumber("PVC"));
  EXPECT_FALSE(handbook::beginsWithNumber(""));
}

}  // namespace

// Number forms shared by the screen and the data files: the numeric print form, the formatted
// numeric field and the numeric reading of typed answers and file fields. All are total functions
// from a value to its exact text (or from a text to its value).
#pragma once

#include <string>
#include <string_view>

namespace numbers {

// Numeric print form: sign place ('-' or a blank), the value rounded to 16 significant digits
// (halves to even), one trailing blank. Plain form for 0.1 <= |v| < 1e16 with no '0' before the
// point and trailing zeros cut ('.5', '123456'); exponent form otherwise ('5.000000074505806E-002',
// '1E+016'). Zero is ' 0 '. A float argument is taken at its exact stored value.
//   numberForm(0.1f) == " .1000000014901161 ",  numberForm(-5) == "-5 "
std::string numberForm(long double value);

// Formatted numeric field of a pattern of '#' and one '.' (such as "###.##"), as on the screen:
// exactly as wide as the pattern; the 16-digit decimal rounded half-up in magnitude to the
// pattern's decimals; a single '0' before the point for a zero integer part; '-' before the first
// digit (a negative value rounded to zero keeps it: ' -0.00'); blanks on the left. When the digits
// and the minus need more places than the pattern has before the point, the field is '%' followed
// by numberForm(value) without its leading blank ('%-123.4 ').
//   formatField("###.##", 0.125) == "  0.13",  formatField("###.##", -123.4) == "%-123.4 "
std::string formatField(std::string_view pattern, long double value);

// The same field as written into a data file. A field that would keep no leading blank (its
// value fills every integer place, or overflows) is written as one blank followed by the value
// with the pattern's decimals, as wide as it needs, so that the field reader can tell it from the
// field before it. Every field that keeps a leading blank is byte-identical to formatField().
//   formatFieldForFile("###.##", 1234.5) == " 1234.50"
std::string formatFieldForFile(std::string_view pattern, long double value);

// Numeric value of a typed answer or a file field: leading blanks and TABs skipped; the longest
// beginning of the form [+|-]digits[.digits][(E|e|D|d)[+|-]digits] is taken (a blank ends it,
// '1,5' reads as 1, '.5' as 0.5); nothing numeric gives 0; a decimal exponent beyond +-306 gives 0.
// '&H', '&O', '&Q', '&B' (either case) or '&' followed by a digit read a 16-bit whole number in
// base 16, 8, 8, 2 or 8 (the low 16 bits taken as signed: '&HFFFF' is -1).
long double parseNumber(std::string_view text);

}  // namespace numbers

// Number forms: the numeric print form, the formatted numeric field on the screen and in a data
// file, and the numeric reading of answers and file fields.
#include "numbers/numform.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace numbers {
namespace {

struct FormCase {
  long double value;
  const char* text;
};

// The numeric print form: sign place, 16 significant digits (halves to even), one blank.
TEST(NumberForm, TableOfValues) {
  const FormCase cases[] = {
      {0, " 0 "},
      {-0.0L, " 0 "},
      {5, " 5 "},
      {-5, "-5 "},
      {1.5, " 1.5 "},
      {0.5, " .5 "},
      {-0.125, "-.125 "},
      {123456, " 123456 "},
      {0.1f, " .1000000014901161 "},
      {0.05f, " 5.000000074505806E-002 "},
      {0.00001, " 1E-005 "},
      {1e16L, " 1E+016 "},
      {31, " 31 "},
      {-32768, "-32768 "},
      {0.1L, " .1 "},
      {0.1, " .1 "},
      {9999999999999999.0L, " 9999999999999999 "},
      {99999999999999995.0L, " 1E+017 "},
      {0.09999999999999999, " 9.999999999999999E-002 "},
      {12345678901234565.0L, " 1.234567890123456E+016 "},  // tie: to the even 6
      {12345678901234575.0L, " 1.234567890123458E+016 "},  // tie: to the even 8
      {static_cast<float>(0.1) * 1000.0L, " 100.0000014901161 "},
      {3.402823466385289e38L, " 3.402823466385289E+038 "},
      {-1.5e-300L, "-1.5E-300 "},
      {10.25, " 10.25 "},
      {1e15L, " 1000000000000000 "},
  };
  for (const FormCase& c : cases) EXPECT_EQ(numberForm(c.value), c.text) << c.text;
}

struct FieldCase {
  const char* pattern;
  long double value;
  const char* field;
};

// The formatted field: decimal rounded half-up at the pattern's places, minus, '0', overflow.
TEST(FormatField, TableOfValues) {
  const FieldCase cases[] = {
      {"###.##", 12.5, " 12.50"},
      {"###.##", -12.5, "-12.50"},
      {"###.##", 0, "  0.00"},
      {"###.##", 0.125, "  0.13"},
      {"###.##", 0.1f, "  0.10"},
      {"###.##", -123.4, "%-123.4 "},
      {"###.#", 100, "100.0"},
      {"######.######", 0.1f, "     0.100000"},
      {"######.######", 0.0001f, "     0.000100"},
      {"#########.###", 200000, "   200000.000"},
      // 999.996 rounds to 1000.00: the field overflows and shows the unrounded value.
      {"###.##", 999.996, "%999.996 "},
      {"###.##", -0.001, " -0.00"},
      {"###.##", -0.005, " -0.01"},
      {"###.##", 2.675, "  2.68"},  // the decimal 2.675, not the binary 2.67499...
      {"###.##", 1.005, "  1.01"},
      {"###.##", 999.994, "999.99"},
      {"###.##", -99.99, "-99.99"},
      {"###.##", -99.999, "%-99.999 "},
      {"###.##", 1234.5, "%1234.5 "},
      {"###.##", 0.995, "  1.00"},
      {"###.#", 0.05, "  0.1"},
      {"###.#", -0.04, " -0.0"},
      {"###.###", 0.0005, "  0.001"},
      {"###.###", 0.1f, "  0.100"},
      {"####.##", static_cast<float>(0.1) * 1000.0L, " 100.00"},
      {"#####.##", -1234.5, "-1234.50"},
      {"######.####", 3.14159265, "     3.1416"},
      {"#######.####", 0.00005, "      0.0001"},
      {"######.######", 0.0000005, "     0.000001"},
      {"######.######", 0.00000049, "     0.000000"},
      {"######.######", 1000, "  1000.000000"},
      {"######.######", 123456.5, "123456.500000"},
      {"######.######", -12345.5, "-12345.500000"},
      {"######.######", 1e20, "%1E+020 "},
      {"#########.###", 500000, "   500000.000"},
      {"#########.###", -5, "       -5.000"},
      {"#########.###", 10.0f, "       10.000"},
      {"#########.###", 123456789.0, "123456789.000"},
      {"###", 12.5, " 13"},
      {"#.##", -0.5, "-.50"},
      {".##", 0.25, ".25"},
  };
  for (const FieldCase& c : cases)
    EXPECT_EQ(formatField(c.pattern, c.value), c.field) << c.pattern << " " << c.field;
}

// Non-finite values never reach a field from a stored variable, but the forms stay total.
TEST(FormatField, NonFiniteValuesGiveAnOverflowField) {
  EXPECT_EQ(formatField("###.##", HUGE_VALL), "%INF ");
  EXPECT_EQ(formatField("###.##", -HUGE_VALL), "%-INF ");
  EXPECT_EQ(numberForm(NAN), " NaN ");
}

// A field in a data file always keeps a leading blank, so that it reads back on its own.
TEST(FormatFieldForFile, FullAndOverflowingFieldsGetALeadingBlank) {
  const FieldCase cases[] = {
      {"######.######", 123456.5, " 123456.500000"},
      {"######.######", -12345.5, " -12345.500000"},
      {"######.######", 1e7, " 10000000.000000"},
      {"######.######", 1e20, " 100000000000000000000.000000"},
      {"###.##", -123.4, " -123.40"},
      {"###.##", 1234.5, " 1234.50"},
      {"###.##", 999.996, " 1000.00"},
      {"###.##", -12.5, " -12.50"},
      {"###.#", 100, " 100.0"},
      {"#########.###", 123456789.0, " 123456789.000"},
      {"#########.###", -1e8, " -100000000.000"},
      {"#.##", -0.5, " -0.50"},
  };
  for (const FieldCase& c : cases)
    EXPECT_EQ(formatFieldForFile(c.pattern, c.value), c.field) << c.pattern << " " << c.field;
}

// Every field that keeps its own leading blank is written to a file exactly as on the screen.
TEST(FormatFieldForFile, InRangeFieldsAreTheScreenField) {
  const char* patterns[] = {"###.#",        "###.##",        "###.###",
                            "####.##",      "#####.##",      "######.####",
                            "#######.####", "######.######", "#########.###"};
  const long double values[] = {0,      0.1f,   -0.001, 12.5,     -12.5,  0.125,    99.94,
                                -9.99,  250,    0.0002, 12345.67, -1234,  99999.4,  1e-9,
                                3.5e-7, 1000.5, 0.08f,  -0.0004,  1234.0, 500000.0, 9999999.0};
  for (const char* p : patterns) {
    for (long double v : values) {
      const std::string screen = formatField(p, v);
      if (screen[0] == ' ') {
        EXPECT_EQ(formatFieldForFile(p, v), screen) << p << " " << screen;
      }
    }
  }
}

// A formatted line of file fields splits back into its values at the blanks, whatever they are.
TEST(FormatFieldForFile, FieldsOfOneLineSplitBackIntoTheirValues) {
  const long double values[] = {123456.5, -12345.5, 250, 0.1f, 1e7, -99999.99, 0.0002};
  std::string line;
  for (long double v : values) line += formatFieldForFile("######.######", v);
  std::istringstream in(line);
  std::vector<long double> back;
  for (std::string word; in >> word;) back.push_back(parseNumber(word));
  ASSERT_EQ(back.size(), std::size(values));
  for (std::size_t i = 0; i < back.size(); ++i)
    EXPECT_NEAR(static_cast<double>(back[i]), static_cast<double>(values[i]), 5e-7) << i;
}

struct ParseCase {
  std::string text;
  long double value;
};

// The numeric reading: longest numeric beginning, '&' forms, exponent range, nothing gives 0.
TEST(ParseNumber, TableOfAnswers) {
  const ParseCase cases[] = {
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"1,5", 1},
      {"1 000", 1},
      {"40000", 40000},
      {"  \t 42", 42},
      {"3\t", 3},
      {"+7", 7},
      {"-2.5", -2.5},
      {".5", 0.5},
      {"5.", 5},
      {"-.5e1", -5},
      {"1D2", 100},
      {"1d-2", 0.01L},
      {"2E+3", 2000},
      {"2e3x", 2000},
      {"1E", 1},
      {"1E+", 1},
      {"1e 5", 1},
      {"1.5e1.5", 15},
      {".", 0},
      {"-", 0},
      {"+", 0},
      {"-.", 0},
      {"E5", 0},
      {"x1", 0},
      {"0x10", 0},
      {"--1", 0},
      {"1e306", 1e306L},
      {"1e-306", 1e-306L},
      {"1e307", 0},
      {"1e-307", 0},
      {"-5e999999999999999999", 0},
      {"1e0000000000000000000003", 1000},
      {"0.0001e-305", 1e-309L},
      {"1e39", 1e39L},
      {"0.1", 0.1L},
      {"3.402823466385289E+038", 3.402823466385289e38L},
      {"&H7FFF", 32767},
      {"&HFFFF", -1},
      {"&hff", 255},
      {"&HfF", 255},
      {"&H10000", 0},
      {"&H1FFFF", -1},
      {"&H8000", -32768},
      {"&HG", 0},
      {"&H", 0},
      {"&", 0},
      {"&X1", 0},
      {"&O17", 15},
      {"&o17", 15},
      {"&Q17", 15},
      {"&q178", 15},
      {"&17", 15},
      {"&8", 0},
      {"&B101", 5},
      {"&b1012", 5},
      {"&b", 0},
      {"  &H10", 16},
      {"-&H10", 0},
      {"%-123.4", 0},
      {"%999.996", 0},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(parseNumber(c.text), c.value) << "'" << c.text << "'";
}

// Digit strings beyond any exponent still read: past the long double range they read as
// infinite (too large, so that storing them is code 6) or 0 (too small).
TEST(ParseNumber, HugeDigitStrings) {
  EXPECT_EQ(parseNumber("1" + std::string(400, '0')), 1e400L);
  EXPECT_EQ(parseNumber("-1" + std::string(400, '0')), -1e400L);
  EXPECT_TRUE(std::isinf(parseNumber(std::string(6000, '9'))));
  EXPECT_EQ(parseNumber("0." + std::string(6000, '0') + "1"), 0);
  EXPECT_EQ(parseNumber("0." + std::string(4000, '0') + "1"), 1e-4001L);
  EXPECT_EQ(parseNumber(std::string(300, '0') + "7"), 7);
}

// The numeric print form of a single-precision value reads back as the same value.
TEST(ParseNumber, PrintFormReadsBackTheSameSingle) {
  std::mt19937 random(12345);
  std::uniform_real_distribution<float> mantissa(1.0f, 10.0f);
  std::uniform_int_distribution<int> exponent(-30, 30);
  for (int k = 0; k < 2000; ++k) {
    const float v = mantissa(random) * std::pow(10.0f, static_cast<float>(exponent(random)));
    EXPECT_EQ(static_cast<float>(parseNumber(numberForm(v))), v) << numberForm(v);
    EXPECT_EQ(static_cast<float>(parseNumber(numberForm(-v))), -v) << numberForm(-v);
  }
}

// Any bytes at all read as a number without a crash: long lines, controls, invalid UTF-8.
TEST(ParseNumber, IsTotalOnArbitraryBytes) {
  std::mt19937 random(4242);
  const std::string alphabet = "0123456789+-.eEdD&hHoOqQbB ,\t\r\n\x01\x1a\x7f\x80\xff\xd0\xa0";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::uniform_int_distribution<std::size_t> length(0, 300);
  for (int k = 0; k < 3000; ++k) {
    std::string s(length(random), ' ');
    for (char& c : s) c = k % 2 ? alphabet[pick(random)] : static_cast<char>(anyByte(random));
    const long double v = parseNumber(s);
    EXPECT_FALSE(std::isnan(v)) << s;
  }
}

// A locale with a decimal comma (set by a terminal library) changes none of the forms.
TEST(NumberForms, IndependentOfTheLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma installed";
  EXPECT_EQ(numberForm(1.5), " 1.5 ");
  EXPECT_EQ(formatField("###.##", 0.125), "  0.13");
  EXPECT_EQ(parseNumber("2.5e1"), 25);
  std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
}  // namespace numbers

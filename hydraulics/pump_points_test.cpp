// Tests of the reader of a pump's points typed as text.
#include "hydraulics/pump_points.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace hydraulics {
namespace {

// Blanks, TABs and a single comma all separate the two numbers, and the points keep the order
// typed: flow rates 20, 0, 10 come back unsorted. A # drops the rest of its line, so "#10 99"
// gives no point.
TEST(PumpPoints, GoodTextsGiveThePointsAsTyped) {
  struct Case {
    const char* name;
    std::string_view text;
    // Compared exactly, without a tolerance: values such as 42.5 and 0.25 have exact binary forms.
    std::vector<FlowHead> points;
  } cases[] = {
      {"blanks, LF", "10 42.5\n20 40\n", {{10, 42.5}, {20, 40}}},
      {"commas and TABs, CR LF",
       "10, 42.5\r\n20,40\r\n30\t35\r\n40 ,\t25\r\n",
       {{10, 42.5}, {20, 40}, {30, 35}, {40, 25}}},
      {"no line end at the end", "0 45\n10 40", {{0, 45}, {10, 40}}},
      {"comments, blank lines and the order typed",
       "# maker's chart, impeller 250 mm\n\n  \t\n20 30 # duty point\n0 45\n#10 99\n10 40\n",
       {{20, 30}, {0, 45}, {10, 40}}},
      {"UTF-8 with a byte order mark",
       "\xEF\xBB\xBF# \xD0\xBD\xD0\xB0\xD0\xBF\xD0\xBE\xD1\x80, \xD0\xBC\n0 45\n5 44 # "
       "\xE2\x84\x96 2\n",
       {{0, 45}, {5, 44}}},
      {"signs, points and exponents",
       "+1e1 4.25E1\n-0 .5\n2.5e-1 +7.\n",
       {{10, 42.5}, {-0.0, 0.5}, {0.25, 7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PumpPointsResult r = readPumpPoints(c.text);
    // ASSERT ends the whole test at the first text refused, so the std::get below is never reached
    // on an error. The streamed message is evaluated only on failure.
    ASSERT_TRUE(std::holds_alternative<std::vector<FlowHead>>(r))
        << std::get<PumpPointsError>(r).message;
    EXPECT_EQ(std::get<std::vector<FlowHead>>(r), c.points);
  }
}

TEST(PumpPoints, TheFirstFaultIsNamedWithItsLine) {
  struct Case {
    std::string_view text;
    // Counted from 1; 0 where the text as a whole has too few points and no single line is at
    // fault.
    int line;
    // A quoted word is cut after 20 bytes, or after 19 where byte 20 would split a two-byte
    // character. A stray carriage return is shown as a question mark.
    const char* message;
  } cases[] = {
      {"0 45\n10 4O\n", 2, "line 2: '4O' is not a number"},
      {"0 45\n\n# pump 2\nabc 40\n", 4, "line 4: 'abc' is not a number"},
      {"inf 45\n", 1, "line 1: 'inf' is not a number"},
      {"0 -nan\n", 1, "line 1: '-nan' is not a number"},
      {"0x10 45\n", 1, "line 1: '0x10' is not a number"},
      {"1e 45\n", 1, "line 1: '1e' is not a number"},
      {"1.2.3 45\n", 1, "line 1: '1.2.3' is not a number"},
      {"+-1 45\n", 1, "line 1: '+-1' is not a number"},
      {"++1 45\n", 1, "line 1: '++1' is not a number"},
      {"+ 45\n", 1, "line 1: '+' is not a number"},
      {"10;45\n", 1, "line 1: '10;45' is not a number"},
      {"10 45\r\r\n", 1, "line 1: '45?' is not a number"},
      {"10\u00A045\n", 1, "line 1: '10\u00A045' is not a number"},  // a no-break space
      {"0 1234567890123456789012x\n", 1, "line 1: '12345678901234567890...' is not a number"},
      {"0 1234567890123456789\xD0\xBC\n", 1, "line 1: '1234567890123456789...' is not a number"},
      {"0 45\n1e400 40\n", 2, "line 2: '1e400' is out of range"},
      {"0 45\n1e-400 40\n", 2, "line 2: '1e-400' is out of range"},
      {"0 45\n, 10 40\n", 2, "line 2: a comma must stand between two numbers"},
      {"0 45\n10,,40\n", 2, "line 2: a comma must stand between two numbers"},
      {"0 45\n10 , , 40\n", 2, "line 2: a comma must stand between two numbers"},
      {"0 45\n10 40,\n", 2, "line 2: a comma must stand between two numbers"},
      {"0 45\n10 40 , # comment\n", 2, "line 2: a comma must stand between two numbers"},
      {"0 45\n\n10\n", 3, "line 3: a pair needs two numbers"},
      {"0 45\n10 40 35\n", 2, "line 2: a pair needs two numbers, the line has 3"},
      {"0 45\n10,5 42,3\n", 2, "line 2: a pair needs two numbers, the line has 4"},
      {"10 45\n20 40\n10.0 41\n", 3, "line 3: the flow rate '10.0' is already on line 1"},
      {"0 45\n20 40\n-0 41\n", 3, "line 3: the flow rate '-0' is already on line 1"},
      {"0 45\n", 0, "only 1 usable point; at least 2 are needed"},
      {"# no points yet\n\n", 0, "no usable point; at least 2 are needed"},
      {"", 0, "no usable point; at least 2 are needed"},
  };
  for (const Case& c : cases) {
    // These cases have no name, so the text itself identifies a failing one.
    SCOPED_TRACE(c.text);
    const PumpPointsResult r = readPumpPoints(c.text);
    ASSERT_TRUE(std::holds_alternative<PumpPointsError>(r));
    // Checked apart from the message, which names no line when the number is 0.
    EXPECT_EQ(std::get<PumpPointsError>(r).line, c.line);
    EXPECT_EQ(std::get<PumpPointsError>(r).message, c.message);
  }
}

}  // namespace
}  // namespace hydraulics

// The title of a picture: which texts are refused, how its lines are laid out to the page's width,
// and that the estimate of a line's width is never below the type's.
#include "svg_title.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace curveplot {
namespace {

// What a title is refused for: bytes that are no UTF-8 (a KOI8-R or CP866 title, a sequence cut
// short, overlong forms, surrogates, beyond U+10FFFF), characters that XML cannot hold, nothing
// but blanks; accepted: Cyrillic, signs that XML escapes, a control character (shown as a blank).
TEST(SvgTitle, UnusableTitles) {
  struct Case {
    std::string text;
    std::string why;  // "" for a usable title
  };
  const std::vector<Case> cases = {
      {"Насосная станция №2 <вариант> & \"лето\"", ""},
      {"a\tb\nc", ""},
      {"\xF0\x9F\x92\xA7 4 l/s", ""},  // U+1F4A7, four bytes
      {"", "the title is empty"},
      {" \t\r\n", "the title is empty"},
      {"\xCD\xC1\xC7\xC9\xD3\xD4\xD2\xC1\xCC\xD8",
       "the title is not UTF-8 text (byte 0xCD at byte 1)"},
      {"ab\xD0", "the title is not UTF-8 text (byte 0xD0 at byte 3)"},
      {"\xC0\xAF", "the title is not UTF-8 text (byte 0xC0 at byte 1)"},
      {"\xE0\x80\xAF", "the title is not UTF-8 text (byte 0xE0 at byte 1)"},
      {"x\xED\xA0\x80", "the title is not UTF-8 text (byte 0xED at byte 2)"},
      {"\xF4\x90\x80\x80", "the title is not UTF-8 text (byte 0xF4 at byte 1)"},
      {"a\xEF\xBF\xBE", "the title holds U+FFFE (at byte 2), which is no character"},
  };
  for (const Case& c : cases) {
    const auto why = unusableTitle(c.text);
    EXPECT_EQ(why.value_or(""), c.why) << c.text;
    // What the picture would hold instead is UTF-8 that is accepted, unchanged where it was.
    const std::string clean = cleanTitle(c.text);
    if (c.why.empty()) {
      EXPECT_EQ(clean, c.text);
    }
    if (c.why != "the title is empty") {
      EXPECT_FALSE(unusableTitle(clean).has_value()) << c.text;
    }
  }
  EXPECT_EQ(cleanTitle("ab\xD0"), "ab\xEF\xBF\xBD");
  EXPECT_EQ(cleanTitle("\xC0\xAF!"), "\xEF\xBF\xBD\xEF\xBF\xBD!");
}

// The estimate by class, in em of DejaVu Sans Bold: "Ill 1" = 0.4 · 4 + 0.75 = 2.35 (the blank
// 0.4, the digit 0.75); the widest letters of each alphabet by their own classes.
TEST(SvgTitle, WidthEstimate) {
  EXPECT_DOUBLE_EQ(titleWidthEm("Ill 1"), 2.35);
  EXPECT_DOUBLE_EQ(titleWidthEm("Wm"), 1.15 + 1.05);
  EXPECT_DOUBLE_EQ(titleWidthEm("Щшаё"), 1.35 + 1.15 + 0.75 + 0.75);
  EXPECT_DOUBLE_EQ(titleWidthEm("№…"), 2.5);
  EXPECT_DOUBLE_EQ(titleWidthEm("a\xFF"), 0.75 + 1.25);  // the invalid byte as U+FFFD
}

// Words filled in greedily to the width; a word wider than a line broken between its characters;
// what does not fit in the last line cut, ending in "…"; blanks collapsed; no empty line.
TEST(SvgTitle, Lines) {
  struct Case {
    std::string text;
    double em;
    int most;
    std::vector<std::string> lines;
  };
  // "aaaa" is 3 em, "aaaa aaaa" 6.4, the ellipsis 1.25.
  const std::vector<Case> cases = {
      {"aaaa aaaa", 6.45, 3, {"aaaa aaaa"}},
      {"aaaa aaaa", 6.35, 3, {"aaaa", "aaaa"}},
      {"  aaaa \t\n aaaa  ", 6.45, 3, {"aaaa aaaa"}},
      // The last line filled up to the ellipsis with the start of the next word.
      {"aaaa bbbb cccc dddd eeee", 6.45, 2, {"aaaa bbbb", "cccc dd…"}},
      {"aaaa bbbb cccc dddd", 4.3, 2, {"aaaa", "bbbb…"}},
      {"aaaaaaaaaa", 3, 3, {"aaaa", "aaaa", "aa"}},
      {"aaaaaaaaaaaaaa", 3, 3, {"aaaa", "aaaa", "aa…"}},
      {"x aaaaaaaa", 3, 3, {"x", "aaaa", "aaaa"}},
      {"Щ", 1, 1, {"Щ"}},  // a character wider than the line stands alone
      {" \t ", 10, 3, {}},
      {"aa\xFF", 10, 1, {"aa\xEF\xBF\xBD"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = titleLines(c.text, c.em, c.most);
    EXPECT_EQ(lines, c.lines) << c.text << " in " << c.em << " em";
    for (const std::string& l : lines) {
      if (l != "Щ") {
        EXPECT_LE(titleWidthEm(l), c.em) << l;
      }
    }
  }
}

}  // namespace
}  // namespace curveplot

// The text screen's printing rules: wrapping after column 80, the fitting test of an item, end
// line and the empty row after a full row, scrolling of rows 1 ... 24, print zones, clearing and
// the colour attribute of the cells.
#include "screen/screen.h"

#include <gtest/gtest.h>

#include <string>

namespace console {
namespace {

struct Position {
  int row;
  int col;
  bool operator==(const Position&) const = default;
};

Position cursorOf(const Screen& s) { return {s.cursorRow(), s.cursorCol()}; }

std::ostream& operator<<(std::ostream& out, const Position& p) {
  return out << "(" << p.row << ", " << p.col << ")";
}

// Fills rows 1 ... 24 with their row number's letter in column 1, so that a scroll shows.
void markRows(Screen& s) {
  for (int r = 1; r <= Screen::kWindowRows; ++r) {
    s.locate(r, 1);
    s.write(std::string(1, static_cast<char>('A' + r - 1)));
  }
}

// Characters go at the cursor, which moves right and wraps from column 80 to the next row.
TEST(ScreenPrinting, CharactersAdvanceAndWrap) {
  Screen s;
  s.locate(3, 79);
  s.write("xyz");
  EXPECT_EQ(s.cell(3, 79).ch, 'x');
  EXPECT_EQ(s.cell(3, 80).ch, 'y');
  EXPECT_EQ(s.cell(4, 1).ch, 'z');
  EXPECT_EQ(cursorOf(s), (Position{4, 2}));
}

struct ItemCase {
  int col;         // where the cursor stands
  int length;      // the item's length
  Position start;  // where its first character lands
  Position after;  // the cursor after it
};

// An item of at most 80 characters that does not fit into the rest of the row starts the next
// row; a longer item is written where it stands and wraps.
TEST(ScreenPrinting, FittingTestOfAnItem) {
  const ItemCase cases[] = {
      {71, 10, {5, 71}, {6, 1}},   // ends exactly in column 80
      {72, 10, {6, 1}, {6, 11}},   // one too long: next row
      {1, 80, {5, 1}, {6, 1}},     // a full row
      {2, 80, {6, 1}, {7, 1}},     // 80 characters from column 2: next row
      {50, 81, {5, 50}, {6, 51}},  // longer than a row: no test, wraps
      {80, 1, {5, 80}, {6, 1}},   {80, 2, {6, 1}, {6, 3}},
  };
  for (const ItemCase& c : cases) {
    Screen s;
    s.locate(5, c.col);
    std::string item(static_cast<std::size_t>(c.length), '*');
    item[0] = '<';
    s.printItem(item);
    EXPECT_EQ(s.cell(c.start.row, c.start.col).ch, '<') << c.col << "+" << c.length;
    EXPECT_EQ(cursorOf(s), c.after) << c.col << "+" << c.length;
  }
}

// An end line after an item that ended in column 80 leaves one empty row.
TEST(ScreenPrinting, EndLineAfterAFullRowLeavesAnEmptyRow) {
  Screen s;
  s.locate(2, 76);
  s.printItem("12345");
  s.endLine();
  EXPECT_EQ(cursorOf(s), (Position{4, 1}));
  s.printItem("next");
  EXPECT_EQ(s.rowTextTrimmed(3), "");
  EXPECT_EQ(s.rowTextTrimmed(4), "next");

  Screen t;
  t.locate(2, 76);
  t.printItem("1234");
  t.endLine();
  EXPECT_EQ(cursorOf(t), (Position{3, 1}));
}

// Moving below row 24 scrolls rows 1 ... 24 up by one and blanks row 24; row 25 stays.
TEST(ScreenScrolling, EndLineOnRow24ScrollsTheWindow) {
  Screen s;
  markRows(s);
  s.locate(25, 1);
  s.write("bottom");
  s.locate(24, 10);
  s.printItem("last");
  s.endLine();
  EXPECT_EQ(cursorOf(s), (Position{24, 1}));
  EXPECT_EQ(s.rowTextTrimmed(1), "B");
  EXPECT_EQ(s.rowTextTrimmed(23), "X        last");
  EXPECT_EQ(s.rowTextTrimmed(24), "");
  EXPECT_EQ(s.rowTextTrimmed(25), "bottom");
}

// An item ending in column 80 of row 24 and then an end line scroll the window only once.
TEST(ScreenScrolling, FullRow24ThenEndLineScrollsOnce) {
  Screen s;
  markRows(s);
  s.locate(24, 71);
  s.printItem("0123456789");
  EXPECT_EQ(s.rowTextTrimmed(1), "A");  // nothing scrolled yet
  s.endLine();
  EXPECT_EQ(cursorOf(s), (Position{24, 1}));
  EXPECT_EQ(s.rowTextTrimmed(1), "B");
  EXPECT_EQ(s.rowText(23).substr(70), "0123456789");
  EXPECT_EQ(s.rowTextTrimmed(24), "");
}

// After an item ending in column 80 of row 24, the next character scrolls once and lands in
// row 24, column 1; so does the next item.
TEST(ScreenScrolling, FullRow24ThenMoreTextScrollsOnce) {
  Screen s;
  markRows(s);
  s.locate(24, 71);
  s.printItem("0123456789");
  s.printItem("ab");
  EXPECT_EQ(s.rowTextTrimmed(1), "B");
  EXPECT_EQ(s.rowTextTrimmed(24), "ab");
  EXPECT_EQ(cursorOf(s), (Position{24, 3}));

  Screen t;
  markRows(t);
  t.locate(24, 80);
  t.write("xy");
  EXPECT_EQ(t.rowTextTrimmed(1), "B");
  EXPECT_EQ(t.cell(23, 80).ch, 'x');
  EXPECT_EQ(t.cell(24, 1).ch, 'y');
}

struct ZoneCase {
  int col;
  Position after;
};

// The zone separator: next zone start of 1, 15, 29, 43, 57; a whole zone from a zone start; an
// end line from column 57 on.
TEST(ScreenZones, SeparatorMovesToTheNextZone) {
  const ZoneCase cases[] = {
      {1, {7, 15}},  {2, {7, 15}},  {14, {7, 15}}, {15, {7, 29}}, {16, {7, 29}},
      {43, {7, 57}}, {56, {7, 57}}, {57, {8, 1}},  {58, {8, 1}},  {80, {8, 1}},
  };
  for (const ZoneCase& c : cases) {
    Screen s;
    s.locate(7, c.col);
    s.zone();
    EXPECT_EQ(cursorOf(s), c.after) << c.col;
  }
}

// The cells a separator passes over are written as blanks in the current colour.
TEST(ScreenZones, PassedCellsAreBlanked) {
  Screen s;
  s.setColour(14, 1);
  s.clear();
  s.setColour(7, 0);
  s.write("abc");
  s.zone();
  for (int col = 4; col < 15; ++col) {
    EXPECT_EQ(s.cell(1, col).ch, ' ');
    EXPECT_EQ(s.cell(1, col).attr, Attr::of(7, 0)) << col;
  }
  EXPECT_EQ(s.cell(1, 15).attr, Attr::of(14, 1));
}

// Clearing blanks every cell in the current colour pair and homes the cursor.
TEST(ScreenClear, BlanksInTheCurrentColour) {
  Screen s;
  s.locate(10, 10);
  s.write("text");
  s.setColour(15, 4);
  s.clear();
  EXPECT_EQ(cursorOf(s), (Position{1, 1}));
  for (int r = 1; r <= Screen::kRows; ++r) {
    for (int c = 1; c <= Screen::kCols; ++c) {
      ASSERT_EQ(s.cell(r, c), (Cell{' ', Attr::of(15, 4)})) << r << "," << c;
    }
  }
}

struct AttrCase {
  int foreground;
  int background;
  int value;  // bits 0-3 foreground, 4-6 background, 7 blinking
  int shownForeground;
  int shownBackground;
  bool blink;
};

// Colour pairs as cell attributes: blinking foregrounds 16 ... 31, backgrounds 8 ... 15 as 0 ... 7.
TEST(ScreenColours, AttributeOfAColourPair) {
  const AttrCase cases[] = {
      {7, 0, 0x07, 7, 0, false},  {15, 0, 0x0F, 15, 0, false}, {14, 0, 0x0E, 14, 0, false},
      {0, 0, 0x00, 0, 0, false},  {17, 0, 0x81, 1, 0, true},   {16, 0, 0x80, 0, 0, true},
      {31, 7, 0xFF, 15, 7, true}, {4, 9, 0x14, 4, 1, false},   {6, 15, 0x76, 6, 7, false},
  };
  for (const AttrCase& c : cases) {
    Screen s;
    s.setColour(c.foreground, c.background);
    s.write("x");
    const Attr a = s.cell(1, 1).attr;
    EXPECT_EQ(a.value, c.value) << c.foreground << "/" << c.background;
    EXPECT_EQ(a.foreground(), c.shownForeground);
    EXPECT_EQ(a.background(), c.shownBackground);
    EXPECT_EQ(a.blink(), c.blink);
  }
  Screen fresh;
  EXPECT_EQ(fresh.attr(), Attr::of(7, 0));
}

// Erasing a typed character steps back over a wrap to column 80 of the row above.
TEST(ScreenErase, StepsBackAcrossTheRowEnd) {
  Screen s;
  s.locate(5, 80);
  s.write("ab");
  s.eraseBack();
  EXPECT_EQ(cursorOf(s), (Position{6, 1}));
  s.eraseBack();
  EXPECT_EQ(cursorOf(s), (Position{5, 80}));
  EXPECT_EQ(s.cell(5, 80).ch, ' ');

  Screen t;
  t.locate(24, 80);
  t.write("c");
  t.eraseBack();
  EXPECT_EQ(cursorOf(t), (Position{24, 80}));
  EXPECT_EQ(t.cell(24, 80).ch, ' ');
}

}  // namespace
}  // namespace console

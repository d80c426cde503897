// Printing rules of the text screen.
#include "screen/screen.h"

namespace console {

// For example, foreground 20 on background 9 gives 4 | 0x10 | 0x80 = 0x94: red, blinking, on
// background 1.
Attr Attr::of(int foreground, int background) {
  Attr a;
  a.value = static_cast<std::uint8_t>((foreground & 0x0F) | ((background & 0x07) << 4) |
                                      (foreground >= 16 ? 0x80 : 0));
  return a;
}

Screen::Screen() { attr_ = Attr::of(fg_, bg_); }

std::string Screen::rowText(int row) const {
  std::string s;
  for (const Cell& c : cells_[row - 1]) s.push_back(static_cast<char>(c.ch));
  return s;
}

std::string Screen::rowTextTrimmed(int row) const {
  std::string s = rowText(row);
  // In a blank row nothing is found, and npos + 1 wraps to 0, so the whole string is erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

void Screen::clear() {
  if (observer_) observer_->beforeClear();
  for (auto& r : cells_)
    for (Cell& c : r) c = Cell{' ', attr_};
  row_ = 1;
  col_ = 1;
}

void Screen::setColour(int foreground, int background) {
  fg_ = foreground;
  bg_ = background;
  attr_ = Attr::of(fg_, bg_);
}

void Screen::locate(int row, int col) {
  row_ = row;
  col_ = col;
}

void Screen::scroll() {
  if (observer_) observer_->rowScrolledOff(cells_[0]);
  // Rows 2 to 24 move up by one and row 24 is blanked in the current colours; row 25 is left
  // alone.
  for (int r = 0; r + 1 < kWindowRows; ++r) cells_[r] = cells_[r + 1];
  for (Cell& c : cells_[kWindowRows - 1]) c = Cell{' ', attr_};
}

void Screen::nextRow() {
  col_ = 1;
  // The test is >= because locate can put the cursor on row 25; from there too the window scrolls
  // and the cursor lands on row 24.
  if (row_ >= kWindowRows) {
    // Row 25 lies outside the window; the cursor never stays there after a move.
    scroll();
    row_ = kWindowRows;
  } else {
    ++row_;
  }
}

void Screen::putChar(unsigned char ch) {
  if (col_ > kCols) nextRow();  // the move after column 80 of row 24 waited for this character
  cells_[row_ - 1][col_ - 1] = Cell{ch, attr_};
  if (col_ < kCols) {
    ++col_;
  } else if (row_ >= kWindowRows) {
    col_ = kCols + 1;  // wait: scroll only when something follows
  } else {
    nextRow();
  }
}

void Screen::write(std::string_view text) {
  for (char ch : text) putChar(static_cast<unsigned char>(ch));
}

void Screen::printItem(std::string_view text) {
  const int len = static_cast<int>(text.size());
  // Five characters from column 76 end at 80 and fit; from column 77 they would end at 81 and go
  // to the next row. Longer texts than a row start at the cursor and wrap.
  if (len <= kCols && col_ + len - 1 > kCols) endLine();
  write(text);
}

void Screen::endLine() { nextRow(); }

void Screen::zone() {
  if (col_ >= 57) {
    endLine();
    return;
  }
  // Columns 1 to 14 give 15, and column 15 gives 29. The gap is filled with blanks, which
  // overwrite what stood there.
  const int next = ((col_ - 1) / 14 + 1) * 14 + 1;
  while (col_ < next) putChar(' ');
}

void Screen::eraseBack() {
  // From the waiting column 81 this steps back to 80, the character just written.
  if (col_ > 1) {
    --col_;
  } else if (row_ > 1) {
    --row_;
    col_ = kCols;
  } else {
    return;
  }
  cells_[row_ - 1][col_ - 1] = Cell{' ', attr_};
}

}  // namespace console

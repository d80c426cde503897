// The 25 x 80 text screen as data: cells of a CP866 character and a colour attribute, the cursor,
// the current colour pair and the printing rules (wrapping, end line, print zones, scrolling of
// rows 1 ... 24). No input or output happens here; backends show it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

// A colour attribute as the PC text screen holds it: bits 0-3 foreground, 4-6 background,
// 7 blinking.
struct Attr {
  std::uint8_t value = 0x07;

  int foreground() const { return value & 0x0F; }
  int background() const { return (value >> 4) & 0x07; }
  bool blink() const { return (value & 0x80) != 0; }
  // Foreground 0 ... 31 (16 ... 31 blinking), background 0 ... 15 (8 ... 15 shown as 0 ... 7).
  static Attr of(int foreground, int background);
  bool operator==(const Attr&) const = default;
};

struct Cell {
  unsigned char ch = ' ';
  Attr attr;
  bool operator==(const Cell&) const = default;
};

// Told about rows before they are lost, so that a transcript can keep them.
class ScreenObserver {
 public:
  virtual ~ScreenObserver() = default;
  // Row 1 is about to scroll off the top.
  virtual void rowScrolledOff(const std::array<Cell, 80>& row) = 0;
  // The whole screen is about to be cleared.
  virtual void beforeClear() = 0;
};

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;
  static constexpr int kWindowRows = 24;  // the scrolling window is rows 1 ... 24

  Screen();

  // Rows and columns count from 1.
  const Cell& cell(int row, int col) const { return cells_[row - 1][col - 1]; }
  const std::array<Cell, 80>& rowCells(int row) const { return cells_[row - 1]; }
  // The characters of one row as CP866 bytes (80 of them) and with trailing blanks cut.
  std::string rowText(int row) const;
  std::string rowTextTrimmed(int row) const;

  int cursorRow() const { return row_; }
  // The cursor column; 81 while an item that ended in column 80 of row 24 waits for the next
  // character before the window scrolls.
  int cursorCol() const { return col_; }
  Attr attr() const { return attr_; }
  int foreground() const { return fg_; }
  int background() const { return bg_; }

  void setObserver(ScreenObserver* observer) { observer_ = observer; }

  // Sets one cell (row 1 ... 25, col 1 ... 80, checked by the caller); the cursor, the colour pair
  // and every other cell stay as they are, and nothing wraps or scrolls. Used by pictures made of
  // cells (curveplot's chart); the four older programs never call it.
  void setCell(int row, int col, Cell cell) { cells_[row - 1][col - 1] = cell; }

  // Every cell becomes a blank in the current colour pair; cursor to (1, 1).
  void clear();
  // Colour pair, foreground 0 ... 31, background 0 ... 15 (checked by the caller).
  void setColour(int foreground, int background);
  // Cursor to (row, col), row 1 ... 25, col 1 ... 80 (checked by the caller).
  void locate(int row, int col);

  // Writes one character at the cursor and advances it (wrapping after column 80, scrolling
  // below row 24).
  void putChar(unsigned char ch);
  // Prints one item: an end line first when it is at most 80 characters long and does not fit
  // into the rest of the row; then its characters.
  void printItem(std::string_view cp866Text);
  // Writes characters with no fitting test (input prompts and typed characters).
  void write(std::string_view cp866Text);
  // Cursor to column 1 of the next row, scrolling below row 24.
  void endLine();
  // Advances to the next print zone (columns 1, 15, 29, 43, 57); an end line from column 57 on.
  void zone();
  // Moves the cursor one cell back (to column 80 of the row above from column 1) and blanks that
  // cell: the erasing of a typed character.
  void eraseBack();

 private:
  void scroll();
  void nextRow();

  std::array<std::array<Cell, 80>, 25> cells_{};
  int row_ = 1;
  int col_ = 1;
  int fg_ = 7;
  int bg_ = 0;
  Attr attr_;
  ScreenObserver* observer_ = nullptr;
};

}  // namespace console

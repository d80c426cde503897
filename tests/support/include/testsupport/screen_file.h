// Golden screen files: a 25 x 80 screen stated once as text, colours and cursor, in the format
// that tests/golden/screens/README.md describes (the chart's .chart files and the dialogues'
// .screen files alike). The C++ tests compare the screens of scripted runs with them here; the
// terminal tests read the same files through tests/tmux/cells.py.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "screen/screen.h"

namespace testsupport {

// The cells of a screen and where its cursor stands.
struct ScreenImage {
  std::array<std::array<console::Cell, 80>, 25> cells{};
  int cursorRow = 1;
  int cursorCol = 1;
};

ScreenImage imageOf(const console::Screen& screen);

// The text of the screen file for the image: the 25 rows as UTF-8 (trailing blanks cut), an
// empty line, the foreground of every cell (25 lines of 80 digits: 0 ... f, and g ... v for the
// blinking colours 16 ... 31), an empty line, the background likewise (0 ... 7), and the line
// "cursor ROW COL".
std::string screenFileText(const ScreenImage& image);

// The part of a screen that a comparison looks at: rows first ... last, and the cursor or not
// (after a program has ended its cursor belongs to the shell).
struct ScreenPart {
  int first = 1;
  int last = 25;
  bool cursor = true;
};

// Whether the screen shows what the golden file states (its name relative to tests/golden, such
// as "screens/segdata/z1.screen") in the given part: each row's characters and the colours of
// each of its cells, and the cursor. A failure names every row that differs, as the file would
// have it; the actual screen is then written beside the temporary folder for review. With the
// environment variable SUITE_SAVE_GOLDEN=1 a comparison of the whole screen writes the file
// instead, to be checked by hand.
testing::AssertionResult matchesScreenFile(const ScreenImage& image, std::string_view name,
                                           ScreenPart part = {});
testing::AssertionResult matchesScreenFile(const console::Screen& screen, std::string_view name,
                                           ScreenPart part = {});

}  // namespace testsupport

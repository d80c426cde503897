// Tests of the terminal backend's pure parts: the meaning of terminal keys for the input line, the
// painting of the final screen that stays in the terminal after the program, and the telling of a
// terminal that has gone from one that is only quiet (on a pseudo-terminal of the test's own).
#include "terminal/terminal_backend.h"

#include <curses.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <string>

#include "numbers/cp866.h"
#include "testsupport/test_pty.h"

namespace console {
namespace {

using testsupport::TestPty;

// Enter, Backspace, the arrows and Esc come in every form a terminal sends them; characters that
// CP866 holds become CP866, others and control codes are keys without effect.
TEST(TerminalKeys, KeysMapToTheInputLineKeys) {
  struct Case {
    bool function;
    unsigned code;
    Key::Kind kind;
    unsigned char ch;
  };
  const Case cases[] = {
      {false, '\r', Key::kEnter, 0},
      {false, '\n', Key::kEnter, 0},
      {true, KEY_ENTER, Key::kEnter, 0},
      {false, 8, Key::kBackspace, 0},
      {false, 127, Key::kBackspace, 0},
      {true, KEY_BACKSPACE, Key::kBackspace, 0},
      {true, KEY_LEFT, Key::kLeft, 0},
      {false, 27, Key::kEsc, 0},
      {false, '7', Key::kChar, '7'},
      {false, U'Д', Key::kChar, static_cast<unsigned char>(numbers::cp866("Д")[0])},
      {false, U'ё', Key::kChar, static_cast<unsigned char>(numbers::cp866("ё")[0])},
      {false, U'€', Key::kOther, 0},
      {false, '\t', Key::kOther, 0},
      {true, KEY_RIGHT, Key::kRight, 0},
      {true, KEY_UP, Key::kUp, 0},
      {true, KEY_DOWN, Key::kDown, 0},
      {true, KEY_HOME, Key::kOther, 0},
      {true, KEY_F(1), Key::kOther, 0},
  };
  for (const Case& c : cases) {
    const Key k = terminalKey(c.function, c.code);
    EXPECT_EQ(k.kind, c.kind) << "code " << c.code;
    if (c.kind == Key::kChar) {
      EXPECT_EQ(k.ch, c.ch) << "code " << c.code;
    }
  }
}

std::string pushUp(int rows) {
  return std::string(static_cast<std::size_t>(rows), '\n') + "\x1b[H";
}

// The final screen is painted row by row at its own positions, each run of one colour with its
// own sequence (bright colours as the 90s), trailing blanks on black cut, rows with nothing left
// out; the cursor goes to column 1 of the row where the program's cursor stands.
TEST(FinalScreen, PaintsRowsInTheirColoursAndLeavesTheCursorForThePrompt) {
  Screen s;
  s.clear();
  s.locate(1, 4);
  s.setColour(15, 0);
  s.write("AB");
  s.setColour(4, 0);
  s.locate(3, 1);
  s.write(numbers::cp866("Жx  "));
  s.setColour(17, 0);  // blinking blue
  s.locate(5, 2);
  s.write("*");
  s.locate(7, 1);
  const std::string expected = pushUp(30) +
                               "\x1b[1;1H\x1b[0;37;40m   \x1b[0;97;40mAB\x1b[0m"
                               "\x1b[3;1H\x1b[0;31;40mЖx\x1b[0m"
                               "\x1b[5;1H\x1b[0;37;40m \x1b[0;5;34;40m*\x1b[0m"
                               "\x1b[0m\x1b[7;1H";
  EXPECT_EQ(finalScreenPainting(s, 30, 100, true), expected);
}

// Without 16 colours a bright foreground is shown bold; a blank on a coloured background is kept.
TEST(FinalScreen, BoldForBrightColoursAndColouredBlanksKept) {
  Screen s;
  s.setColour(14, 1);
  s.write("y ");
  s.locate(2, 1);
  const std::string expected = pushUp(25) + "\x1b[1;1H\x1b[0;1;33;44my \x1b[0m\x1b[0m\x1b[2;1H";
  EXPECT_EQ(finalScreenPainting(s, 25, 80, false), expected);
}

// A cursor that stands after text on its row sends the prompt to the next row; below the last
// row of the terminal the terminal scrolls by a line end.
TEST(FinalScreen, PromptAfterTextGoesToTheNextRow) {
  Screen s;
  s.locate(10, 1);
  s.write("Error");
  EXPECT_EQ(finalScreenPainting(s, 25, 80, true),
            pushUp(25) + "\x1b[10;1H\x1b[0;37;40mError\x1b[0m\x1b[0m\x1b[11;1H");
  Screen bottom;
  bottom.locate(24, 1);
  bottom.write("e");
  EXPECT_EQ(finalScreenPainting(bottom, 24, 80, true),
            pushUp(24) + "\x1b[24;1H\x1b[0;37;40me\x1b[0m\x1b[0m\x1b[24;1H\n");
}

// A terminal that is quiet, or has keys waiting, is there; once its other side has closed (the
// terminal window shut, the connection dropped) it has gone, whether or not keys were left unread.
TEST(TerminalGone, QuietTerminalStaysAndClosedOneHasGone) {
  {
    TestPty pty(/*keyByKey=*/true);
    ASSERT_GE(pty.slave, 0);
    EXPECT_FALSE(terminalGone(pty.slave));
    ASSERT_EQ(::write(pty.master, "7", 1), 1);
    pollfd arrived{pty.slave, POLLIN, 0};
    ASSERT_EQ(::poll(&arrived, 1, 10000), 1);  // the key has reached the program's side
    EXPECT_FALSE(terminalGone(pty.slave));
    char c = 0;
    ASSERT_EQ(::read(pty.slave, &c, 1), 1);
    EXPECT_EQ(c, '7');
    EXPECT_FALSE(terminalGone(pty.slave));
    pty.closeMaster();
    EXPECT_TRUE(terminalGone(pty.slave));
  }
  {
    TestPty pty(/*keyByKey=*/true);
    ASSERT_GE(pty.slave, 0);
    ASSERT_EQ(::write(pty.master, "12", 2), 2);
    pty.closeMaster();
    EXPECT_TRUE(terminalGone(pty.slave));
  }
}

}  // namespace
}  // namespace console

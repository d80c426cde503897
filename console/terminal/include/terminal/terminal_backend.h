// The terminal backend of the real console (standard input and output are both terminals): the
// 80 x 25 screen drawn with its colours through ncursesw, CP866 shown as Unicode, the keyboard read
// key by key with UTF-8 mapped back to CP866, a monotonic clock. When the program ends, its final
// screen is painted into the terminal's normal screen, so that it stays visible above the shell
// prompt as the PC console left it.
#pragma once

#include <csignal>
#include <deque>
#include <memory>
#include <string>

#include "screen/backend.h"
#include "screen/screen.h"
#include "speaker/speaker.h"

namespace console {

// What a key read from the terminal means to the input line. functionKey tells that code is one of
// the terminal library's key codes (KEY_LEFT, KEY_BACKSPACE, KEY_ENTER, ...); otherwise code is a
// Unicode character. Enter is CR, LF or KEY_ENTER; Backspace is 8, 127 or KEY_BACKSPACE; Esc is 27;
// a character that CP866 holds is that character; anything else is kOther.
Key terminalKey(bool functionKey, unsigned code);

// The text that paints a final screen into a terminal of the given size with plain ANSI sequences
// after the terminal library has ended: the visible content pushed up into the scroll-back, then
// rows 1 ... the last row that shows something at their own positions in their colours (trailing
// blanks on black cut), and the cursor left at column 1 of the program's cursor row, or of the row
// below it when the cursor stands after text on its row, where the shell prompt will appear.
// brightColours: the terminal has 16 foreground colours (else bright ones are shown bold).
std::string finalScreenPainting(const Screen& screen, int termRows, int termCols,
                                bool brightColours);

// Whether the terminal at fd has gone away: hung up, failed, or at the end of its input, which a
// terminal read key by key reports only once it has gone. A terminal with no key waiting, or with
// keys waiting, has not.
bool terminalGone(int fd);

// The real terminal. While it is taken over, a crash signal (SIGSEGV, SIGBUS, SIGFPE, SIGABRT)
// first gives the terminal back its settings and modes, with calls that are safe in a signal
// handler, and then takes its course as before.
class TerminalBackend : public Backend {
 public:
  // A non-zero signalFlag (the number of a signal that arrived) makes the next wait throw
  // Interrupted; so does a terminal that has gone (Interrupted(SIGHUP)).
  explicit TerminalBackend(const volatile std::sig_atomic_t& signalFlag);
  // Restores the terminal if the program did not reach finish().
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // Takes over the terminal; false when the terminal library cannot drive it (unknown type).
  bool open();
  // Gives the terminal back as it was, without painting a final screen.
  void restore();

  void show(const Screen& screen) override;
  Key readKey() override;
  double nowTicks() override;
  void sleepUntil(double tick) override;
  // Plays the tone on the machine's sound output (silently where there is none).
  void playTone(double hz, double ticks, double startTick) override;
  void finish(const Screen& screen) override;

 private:
  struct Curses;  // the terminal library's state, kept out of this header

  void checkSignal() const;
  bool tooSmall() const;
  // Waits for a key for at most ms milliseconds; a resize is handled here and yields no key.
  bool pollKey(int ms, Key& key);
  // Shows a notice and waits while the terminal is smaller than 80 x 25.
  void waitForRoom();
  void draw();
  void drawNotice();

  const volatile std::sig_atomic_t& signalFlag_;
  std::unique_ptr<Curses> curses_;
  std::unique_ptr<Screen> shown_;  // the screen as last shown, redrawn after a resize
  std::deque<Key> typedAhead_;     // keys typed during a wait for time, kept for the next answer
  long long startNs_;
  std::unique_ptr<Speaker> speaker_;  // opened with the terminal; tick 0 is startNs_
};

}  // namespace console

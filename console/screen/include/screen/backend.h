// What a console backend provides: showing the screen, the keyboard, the clock and the speaker.
// The real terminal, the line mode for piped input and the scripted backend of the tests all
// implement it; the programs see only the Console built on top.
#pragma once

#include <stdexcept>

#include "screen/screen.h"

namespace console {

// One clock tick of the system timer: 18.20648193359375 ticks a second.
inline constexpr double kTicksPerSecond = 18.20648193359375;

// A key typed. The input line takes kChar, kEnter, kBackspace, kLeft and kEsc and ignores the
// others; kRight, kUp and kDown move the cursor of a chart (curveplot). The line mode has no
// arrow keys.
struct Key {
  enum Kind { kChar, kEnter, kBackspace, kLeft, kRight, kUp, kDown, kEsc, kOther, kEnd };
  Kind kind = kOther;
  unsigned char ch = 0;  // the CP866 character of a kChar key
};

// Thrown by a backend when standard input has ended and another answer is needed.
struct InputEnded : std::runtime_error {
  InputEnded() : std::runtime_error("input ended") {}
};

// Thrown by a backend when SIGINT, SIGTERM, SIGQUIT or SIGHUP arrived, or its terminal has gone
// (as SIGHUP).
struct Interrupted : std::runtime_error {
  explicit Interrupted(int sig) : std::runtime_error("interrupted"), signal(sig) {}
  int signal;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Called once when the console starts, with the screen that it will show.
  virtual void attach(Screen& /*screen*/) {}
  // Shows the screen as it stands; called before every wait for a key or for time.
  virtual void show(const Screen& screen) = 0;
  // The next key typed. kEnd when input has ended (line mode, scripted keys used up).
  virtual Key readKey() = 0;
  // Clock ticks since the program started (fractional).
  virtual double nowTicks() = 0;
  // Waits until the clock reaches the given tick.
  virtual void sleepUntil(double tick) = 0;
  // The speaker: play a tone of hz for ticks, starting at the given tick (the console's tone queue
  // has already placed it after the tones queued before it). Must not block.
  virtual void playTone(double hz, double ticks, double startTick) = 0;
  // The program ends: the final screen stays as it stands.
  virtual void finish(const Screen& screen) = 0;
  // Input ended while another answer was needed: tell the user why the program stops.
  virtual void reportInputEnded() {}
};

}  // namespace console

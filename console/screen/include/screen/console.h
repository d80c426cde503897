// The console of a program: the screen with its printing rules, the input line, pauses, beeps
// and the tone queue, the fatal error report, on top of any backend.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ending/ending.h"
#include "numbers/fault.h"
#include "screen/backend.h"
#include "screen/screen.h"

namespace console {

class Console {
 public:
  explicit Console(Backend& backend);

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Backend& backend() { return backend_; }

  // Every cell a blank in the current colour pair, cursor to (1, 1).
  void cls();
  // Sets the foreground (0 ... 31, 16 ... 31 blinking); the background stays.
  void color(int foreground);
  // Sets both (background 0 ... 15).
  void color(int foreground, int background);
  // Cursor to (row, col): row 1 ... 25, col 1 ... 80, else code 5.
  void locate(int row, int col);

  // Items of a print statement (CP866 text). Each is moved to the next row first when it does not
  // fit into the rest of the row.
  void print(std::string_view cp866Text);
  void printNumber(long double value);
  void printUsing(std::string_view pattern, long double value);
  void zone();
  void endLine();

  // Input line: prints the prompt and "? ", reads one edited line (Enter, Backspace, Left arrow,
  // Esc), moves to column 1 of the next row and returns the answer (CP866).
  std::string input(std::string_view cp866Prompt);
  // One cell set to a character and a colour attribute, with no cursor move, wrap or scroll (so
  // that row 25 and column 80 can be written): row 1 ... 25, col 1 ... 80, else code 5. For
  // pictures made of cells, such as curveplot's chart; the four older programs never use it.
  void putCell(int row, int col, unsigned char ch, Attr attr);
  // Shows the screen as it stands and returns the next key typed, whatever it is (kEnd once the
  // input has ended). For screens that react to single keys, such as a chart's cursor.
  Key readKey();

  // Numeric answers stored into a real or a 16-bit integer variable: code 6 beyond the range,
  // raised at the question's site with the answer as typed in the fault's detail.
  float inputReal(std::string_view cp866Prompt, const numbers::Site& question);
  std::int16_t inputInt(std::string_view cp866Prompt, const numbers::Site& question);

  // Waits s seconds, rounded to whole clock ticks.
  void pause(double seconds);
  // n beeps: 800 Hz for 4.5 ticks, then a wait of 8 ticks, each. Negative n is code 5.
  void beep(int n);
  // Queues a tone of hz (at least 37) for ticks and returns at once.
  void tone(double hz, double ticks);

  // A note for the user beside the screen (a likely mistake in an answer, say), in plain English;
  // the real console writes the notes on standard error when the program has ended.
  void note(std::string text) { notes_.push_back(std::move(text)); }
  const std::vector<std::string>& notes() const { return notes_; }

  // The fatal error report of a fault: next row, colour 7/0, 'Error <code>  at pgm-ctr: <loc> '.
  void fatalReport(const numbers::Fault& fault);
  // Ends the program: waits for the queued tones and leaves the screen as it stands.
  void end();
  // Ends the program after a stop message (the top level ends the console): throws the stop, whose
  // why explains it on standard error.
  [[noreturn]] void stop(std::string why);
  [[noreturn]] void stop(ending::Stop stop);

 private:
  Backend& backend_;
  Screen screen_;
  double toneQueueEnd_ = 0;
  std::vector<std::string> notes_;
};

// The entry point of every program: the dialogue run against a console.
using Program = void (*)(Console&);

// Runs a program on a backend and returns the exit status: 0 normal end, 1 stop message, 2 fatal
// error report, 3 input ended, 128 + signal number after SIGINT, SIGTERM, SIGQUIT or SIGHUP.
// When ending is given, it receives how the run ended.
int runProgram(Backend& backend, Program program, ending::Ending* ending = nullptr);

}  // namespace console

// The line mode of the real console, for scripts and batch runs (standard input or output is not
// a terminal): keys are the bytes of standard input, and standard output is a transcript of the
// screen as UTF-8 text, written page by page as rows are lost (cleared, scrolled off the top, or
// left on the screen at the end).
#pragma once

#include <csignal>
#include <functional>
#include <ostream>
#include <string>

#include "numbers/cp866.h"
#include "screen/backend.h"
#include "screen/screen.h"

namespace console {

// The character that a cell shows: its CP866 character, the control codes 1 ... 31 and 127 drawn as
// the PC text screen draws them, code 0 as a blank.
char32_t shownChar(unsigned char cp866Byte);
// The UTF-8 bytes of one Unicode character.
std::string utf8Of(char32_t ch);

// The time source of the line mode: the steady clock in a run, a virtual one in tests.
class LineClock {
 public:
  virtual ~LineClock() = default;
  // Clock ticks since the program started (fractional).
  virtual double nowTicks() = 0;
  // Waits about the given number of ticks; may return early (a signal arrived).
  virtual void wait(double ticks) = 0;
};

// A clock whose waits take no time: each wait moves it on at once (the waits-off mode of
// scripts, --no-wait). Every pause and tone still counts its ticks, so the dialogue runs as
// always, only without waiting.
class InstantLineClock : public LineClock {
 public:
  double nowTicks() override { return now_; }
  void wait(double ticks) override {
    if (ticks > 0) now_ += ticks;
  }

 private:
  double now_ = 0;
};

// The monotonic clock of the machine, counted from its construction.
class SteadyLineClock : public LineClock {
 public:
  SteadyLineClock();
  double nowTicks() override;
  void wait(double ticks) override;

 private:
  long long startNs_;
};

// Writes the rows of a screen that are about to be lost as UTF-8 lines: trailing blanks cut, the
// empty rows at the end of a page left out, and a line holding only a form feed between one page
// (what one screen clear to the next showed) and the next. A page that shows nothing is not
// written at all.
class Transcript : public ScreenObserver {
 public:
  explicit Transcript(std::ostream& out) : out_(out) {}

  // The screen whose rows are written when it is cleared.
  void watch(const Screen& screen) { screen_ = &screen; }
  void rowScrolledOff(const std::array<Cell, 80>& row) override;
  void beforeClear() override;
  // Writes what the screen still shows and ends the page (the program ends).
  void flushScreen(const Screen& screen);
  // Told when a page has been written (before a clear) and when a row has scrolled off.
  void onPageEnd(std::function<void()> pageEnded, std::function<void()> rowLost) {
    pageEnded_ = std::move(pageEnded);
    rowLost_ = std::move(rowLost);
  }

 private:
  void writeRow(const std::array<Cell, 80>& row);
  void endPage();

  std::ostream& out_;
  const Screen* screen_ = nullptr;
  bool anyPageWritten_ = false;  // some earlier or the current page has a row written
  bool pageHasRows_ = false;     // the current page has a row written
  int pendingEmptyRows_ = 0;     // empty rows held back until a non-empty row follows
  std::function<void()> pageEnded_;
  std::function<void()> rowLost_;
};

// How the line mode meets the user.
enum class LineAudience {
  kScript,         // input and output are files or pipes: the transcript alone
  kPersonTyping,   // input is a terminal: before each answer the question is shown (the
                   // terminal echoes what is typed)
  kPersonReading,  // only the output is a terminal: the question is shown, and each answer read
                   // from the input after it
};

class LineBackend : public Backend {
 public:
  // Keys come from the file descriptor inputFd, the transcript goes to out, the message of an
  // input that ran out to err under the name programName. A non-zero signalFlag (the number of a
  // signal that arrived) makes the next wait throw Interrupted. Before a person (audience other
  // than kScript) the rows of the current page that lead to each question are written to out
  // before its answer is read, the question's row up to the cursor, so that nobody types blind;
  // the pages are written as well when they end, as in the transcript.
  LineBackend(int inputFd, std::ostream& out, std::ostream& err, std::string programName,
              LineClock& clock, const volatile std::sig_atomic_t& signalFlag,
              LineAudience audience = LineAudience::kScript);

  void attach(Screen& screen) override;
  void show(const Screen& screen) override;
  // Enter for LF, CR or CR LF; Backspace for bytes 8 and 127; Esc for 27; the CP866 character of
  // a UTF-8 character; kEnd once the input has ended. An input that is a terminal and has hung up
  // or fails throws Interrupted(SIGHUP).
  Key readKey() override;
  double nowTicks() override { return clock_.nowTicks(); }
  // Waits in real time (as the clock runs), waking for a signal.
  void sleepUntil(double tick) override;
  // The speaker stays silent; the console's tone queue still gives tones their time.
  void playTone(double hz, double ticks, double startTick) override;
  void finish(const Screen& screen) override;
  void reportInputEnded() override;

 private:
  void checkSignal() const;
  // The next byte of the input, or -1 at its end.
  int nextByte();
  // The next key of the input.
  Key nextKey();
  // Before a person: the rows of the page up to the question, the question's row to the cursor.
  void showQuestion();
  // Before a person reading only: the answer just typed, after its question.
  void echoAnswer();

  int inputFd_;
  std::ostream& out_;
  std::ostream& err_;
  std::string programName_;
  LineClock& clock_;
  const volatile std::sig_atomic_t& signalFlag_;
  LineAudience audience_;
  bool inputIsTerminal_;
  Transcript transcript_;
  const Screen* screen_ = nullptr;
  bool atQuestion_ = true;  // the next key read is the first of an answer
  int shownRows_ = 0;       // rows of the current page shown to the person whole
  int questionRow_ = 0;     // where the question shown last stands: its row and the column
  int questionCol_ = 0;     // after its prompt (0: none shown)
  numbers::Utf8Decoder decoder_;
  bool afterCr_ = false;  // the previous byte was CR: a LF right after it is the same Enter
  bool inputEnded_ = false;
  bool finished_ = false;
  char buffer_[4096];
  int bufferLen_ = 0;
  int bufferPos_ = 0;
};

}  // namespace console

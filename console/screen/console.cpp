// The console operations of the programs' dialogues.
#include "screen/console.h"

#include <cmath>

#include "numbers/cp866.h"
#include "numbers/numform.h"

namespace console {

Console::Console(Backend& backend) : backend_(backend) { backend_.attach(screen_); }

void Console::cls() { screen_.clear(); }

// Foregrounds 16 to 31 are the blinking forms of 0 to 15 (17 is blinking 1), so the limit here is
// 31, while a background stops at 15.
void Console::color(int foreground) {
  if (foreground < 0 || foreground > 31)
    numbers::raiseFault(numbers::kIllegalCall, "a colour out of range");
  screen_.setColour(foreground, screen_.background());
}

void Console::color(int foreground, int background) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15)
    numbers::raiseFault(numbers::kIllegalCall, "a colour out of range");
  screen_.setColour(foreground, background);
}

void Console::locate(int row, int col) {
  if (row < 1 || row > Screen::kRows || col < 1 || col > Screen::kCols)
    numbers::raiseFault(numbers::kIllegalCall, "a screen position out of range");
  screen_.locate(row, col);
}

void Console::print(std::string_view text) { screen_.printItem(text); }

void Console::printNumber(long double value) { screen_.printItem(numbers::numberForm(value)); }

void Console::printUsing(std::string_view pattern, long double value) {
  screen_.printItem(numbers::formatField(pattern, value));
}

void Console::zone() { screen_.zone(); }

void Console::endLine() { screen_.endLine(); }

// Edits one line of CP866 bytes. Each kept byte is echoed as one cell, so removing the last byte
// and erasing one cell keep the answer and the screen in step. The prompt goes out with write, not
// printItem, so it may split at column 80 instead of moving to the next row.
std::string Console::input(std::string_view prompt) {
  screen_.write(prompt);
  screen_.write("? ");
  std::string answer;
  for (;;) {
    backend_.show(screen_);
    const Key key = backend_.readKey();
    switch (key.kind) {
      case Key::kChar:
        // A key beyond 255 characters is neither stored nor echoed; echoing it alone would leave
        // cells that Backspace and Esc could not remove.
        if (answer.size() < 255) {
          answer.push_back(static_cast<char>(key.ch));
          screen_.putChar(key.ch);
        }
        break;
      case Key::kBackspace:
      case Key::kLeft:
        // With nothing typed there is nothing to erase, which protects the prompt from Backspace.
        if (!answer.empty()) {
          answer.pop_back();
          screen_.eraseBack();
        }
        break;
      case Key::kEsc:
        while (!answer.empty()) {
          answer.pop_back();
          screen_.eraseBack();
        }
        break;
      case Key::kEnd:
        // Input has ended: an answer being typed counts as entered; none means none will come.
        if (answer.empty()) throw InputEnded();
        [[fallthrough]];
      case Key::kEnter:
        screen_.endLine();
        return answer;
      case Key::kRight:
      case Key::kUp:
      case Key::kDown:
      case Key::kOther:
        break;
    }
  }
}

namespace {

// The detail of a fault met while storing an answer: the answer as typed.
void nameTheAnswer(numbers::Fault& fault, const std::string& answer) {
  fault.setDetail("the answer '" + numbers::toUtf8(answer) + "'");
}

}  // namespace

float Console::inputReal(std::string_view prompt, const numbers::Site& question) {
  // Marks the question as the current site, so an overflow in the conversion below is reported
  // there: "1e39" gives code 6 at the question's number.
  const numbers::At at(question);
  const std::string answer = input(prompt);
  try {
    return numbers::toReal(numbers::parseNumber(answer));
  } catch (numbers::Fault& f) {
    nameTheAnswer(f, answer);
    throw;
  }
}

std::int16_t Console::inputInt(std::string_view prompt, const numbers::Site& question) {
  const numbers::At at(question);
  const std::string answer = input(prompt);
  try {
    // Halves round to even before the range check: "2.5" gives 2, but "32767.5" is a fault. Text
    // without a leading number, or an empty answer, gives 0.
    return numbers::toInt(numbers::parseNumber(answer));
  } catch (numbers::Fault& f) {
    nameTheAnswer(f, answer);
    throw;
  }
}

void Console::putCell(int row, int col, unsigned char ch, Attr attr) {
  if (row < 1 || row > Screen::kRows || col < 1 || col > Screen::kCols)
    numbers::raiseFault(numbers::kIllegalCall, "a screen position out of range");
  screen_.setCell(row, col, Cell{ch, attr});
}

Key Console::readKey() {
  backend_.show(screen_);
  return backend_.readKey();
}

void Console::pause(double seconds) {
  // Whole ticks only: 0.5 s is 9.1 ticks and waits 9, while 0.02 s rounds to 0 and just shows the
  // screen.
  const long long n = std::llround(seconds * kTicksPerSecond);
  backend_.show(screen_);
  if (n <= 0) return;
  // Counted from the start of the current tick: 9 ticks asked at 100.7 end at 109, so a pause can
  // fall short by less than one tick.
  backend_.sleepUntil(std::floor(backend_.nowTicks()) + static_cast<double>(n));
}

void Console::beep(int n) {
  if (n < 0) numbers::raiseFault(numbers::kIllegalCall, "a negative beep count");
  for (int k = 0; k < n; ++k) {
    tone(800, 4.5);
    backend_.show(screen_);
    // The wait runs from now, not from the tone's start, so behind queued tones it may end before
    // this tone does.
    backend_.sleepUntil(std::floor(backend_.nowTicks()) + 8);
  }
}

void Console::tone(double hz, double ticks) {
  if (hz < 37 || ticks < 0) numbers::raiseFault(numbers::kIllegalCall, "a tone out of range");
  const double now = backend_.nowTicks();
  // A tone starts at the queue's end or now, whichever is later: 10 ticks queued at 0 make the
  // next tone start at 10. Nothing sleeps here.
  const double start = toneQueueEnd_ > now ? toneQueueEnd_ : now;
  toneQueueEnd_ = start + ticks;
  backend_.playTone(hz, ticks, start);
}

void Console::fatalReport(const numbers::Fault& fault) {
  // Always moves on a row, so after an answer entered on row 1 the report stands on row 3.
  screen_.endLine();
  screen_.setColour(7, 0);
  screen_.printItem(numbers::fatalReportLine(fault));
}

void Console::end() {
  // Lets queued tones play out before the backend is finished.
  if (toneQueueEnd_ > backend_.nowTicks()) {
    backend_.show(screen_);
    backend_.sleepUntil(toneQueueEnd_);
  }
  backend_.finish(screen_);
}

void Console::stop(std::string why) { throw ending::Stop{std::move(why)}; }

void Console::stop(ending::Stop stop) { throw stop; }

int runProgram(Backend& backend, Program program, ending::Ending* ending) {
  using ending::Ending;
  // Declared outside the try block, so the screen and notes outlive the program's exception.
  Console con(backend);
  Ending end;
  try {
    program(con);
  } catch (const ending::Stop& stopped) {
    end.kind = Ending::kStop;
    end.status = 1;
    end.stopWhy = stopped.why;
  } catch (const numbers::Fault& fault) {
    con.fatalReport(fault);
    end.kind = Ending::kFatal;
    end.status = 2;
    end.fault = fault;
  } catch (const InputEnded&) {
    backend.reportInputEnded();
    end.kind = Ending::kInputEnded;
    end.status = 3;
  } catch (const Interrupted& interrupted) {
    end.kind = Ending::kSignal;
    end.signal = interrupted.signal;
    end.status = 128 + interrupted.signal;
  }
  // A signal skips end() and its wait for tones. One that arrives during that wait replaces the
  // earlier ending's kind and status, for example 130 for signal 2.
  if (end.kind != Ending::kSignal) {
    try {
      con.end();
    } catch (const Interrupted& interrupted) {
      end.kind = Ending::kSignal;
      end.signal = interrupted.signal;
      end.status = 128 + interrupted.signal;
    }
  }
  if (end.kind == Ending::kSignal) backend.finish(con.screen());
  end.notes = con.notes();
  const int status = end.status;
  if (ending != nullptr) *ending = std::move(end);
  return status;
}

}  // namespace console

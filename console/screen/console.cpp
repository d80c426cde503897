// The console operations of the programs' dialogues.
#include "screen/console.h"

#include <cmath>

#include "numbers/numform.h"

namespace console {

Console::Console(Backend& backend) : backend_(backend) { backend_.attach(screen_); }

void Console::cls() { screen_.clear(); }

void Console::color(int foreground, Where where) {
  if (foreground < 0 || foreground > 31) raise(kIllegalCall, where);
  screen_.setColour(foreground, screen_.background());
}

void Console::color(int foreground, int background, Where where) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15)
    raise(kIllegalCall, where);
  screen_.setColour(foreground, background);
}

void Console::locate(int row, int col, Where where) {
  if (row < 1 || row > Screen::kRows || col < 1 || col > Screen::kCols) raise(kIllegalCall, where);
  screen_.locate(row, col);
}

void Console::print(std::string_view text) { screen_.printItem(text); }

void Console::printNumber(long double value) { screen_.printItem(numberForm(value)); }

void Console::printUsing(std::string_view pattern, long double value) {
  screen_.printItem(formatField(pattern, value));
}

void Console::zone() { screen_.zone(); }

void Console::endLine() { screen_.endLine(); }

std::string Console::input(std::string_view prompt) {
  screen_.write(prompt);
  screen_.write("? ");
  std::string answer;
  for (;;) {
    backend_.show(screen_);
    const Key key = backend_.readKey();
    switch (key.kind) {
      case Key::kChar:
        if (answer.size() < 255) {
          answer.push_back(static_cast<char>(key.ch));
          screen_.putChar(key.ch);
        }
        break;
      case Key::kBackspace:
      case Key::kLeft:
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
      case Key::kOther:
        break;
    }
  }
}

float Console::inputReal(std::string_view prompt, Where where) {
  return toReal(parseNumber(input(prompt)), where);
}

std::int16_t Console::inputInt(std::string_view prompt, Where where) {
  return toInt(parseNumber(input(prompt)), where);
}

void Console::pause(double seconds) {
  const long long n = std::llround(seconds * kTicksPerSecond);
  backend_.show(screen_);
  if (n <= 0) return;
  backend_.sleepUntil(std::floor(backend_.nowTicks()) + static_cast<double>(n));
}

void Console::beep(int n, Where where) {
  if (n < 0) raise(kIllegalCall, where);
  for (int k = 0; k < n; ++k) {
    tone(800, 4.5, where);
    backend_.show(screen_);
    backend_.sleepUntil(std::floor(backend_.nowTicks()) + 8);
  }
}

void Console::tone(double hz, double ticks, Where where) {
  if (hz < 37 || ticks < 0) raise(kIllegalCall, where);
  const double now = backend_.nowTicks();
  const double start = toneQueueEnd_ > now ? toneQueueEnd_ : now;
  toneQueueEnd_ = start + ticks;
  backend_.playTone(hz, ticks, start);
}

void Console::fatalReport(const Fault& fault) {
  screen_.endLine();
  screen_.setColour(7, 0);
  screen_.printItem("Error" + numberForm(fault.code()) +
                    " at pgm-ctr:" + numberForm(fault.location()));
}

void Console::end() {
  if (toneQueueEnd_ > backend_.nowTicks()) {
    backend_.show(screen_);
    backend_.sleepUntil(toneQueueEnd_);
  }
  backend_.finish(screen_);
}

void Console::stop() { throw Stopped{}; }

int runProgram(Backend& backend, Program program) {
  Console con(backend);
  int status = 0;
  try {
    program(con);
  } catch (const Stopped&) {
    status = 1;
  } catch (const Fault& fault) {
    con.fatalReport(fault);
    status = 2;
  } catch (const InputEnded&) {
    backend.reportInputEnded();
    status = 3;
  } catch (const Interrupted& interrupted) {
    backend.finish(con.screen());
    return 128 + interrupted.signal;
  }
  try {
    con.end();
  } catch (const Interrupted& interrupted) {
    backend.finish(con.screen());
    return 128 + interrupted.signal;
  }
  return status;
}

}  // namespace console

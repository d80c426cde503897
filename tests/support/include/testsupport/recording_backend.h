// The scripted backend of the dialogue tests, keeping besides every page (the screen as it stood
// just before each clear) and the screen at every wait for time, so that screens that a program
// has cleared away can still be read; and the rows of a screen as text.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "numbers/cp866.h"
#include "screen/screen.h"
#include "testsupport/scripted_backend.h"

namespace testsupport {

class RecordingBackend : public ScriptedBackend, private console::ScreenObserver {
 public:
  RecordingBackend() = default;
  explicit RecordingBackend(ScriptedBackend keys) : ScriptedBackend(std::move(keys)) {}
  // One answer a line, each followed by Enter (UTF-8 text).
  explicit RecordingBackend(const std::vector<std::string>& answers)
      : ScriptedBackend(ScriptedBackend::answering(answers)) {}

  void attach(console::Screen& screen) override {
    screen_ = &screen;
    screen.setObserver(this);
  }
  void sleepUntil(double tick) override {
    if (tick > now()) waits_.emplace_back(tick - now(), screen());
    ScriptedBackend::sleepUntil(tick);
  }
  void finish(const console::Screen& screen) override {
    if (screen_ != nullptr) screen_->setObserver(nullptr);
    ScriptedBackend::finish(screen);
  }

  // The screens as they stood before each clear, in order.
  const std::vector<console::Screen>& pages() const { return pages_; }
  // The screen at each wait for time, with the wait's length in ticks, in order.
  const std::vector<std::pair<double, console::Screen>>& waits() const { return waits_; }
  // The screen at the first wait of the given length in ticks.
  const console::Screen& screenAtWait(double ticks) const {
    for (const auto& [length, s] : waits_)
      if (length == ticks) return s;
    throw std::runtime_error("no wait of " + std::to_string(ticks) + " ticks");
  }

 private:
  void rowScrolledOff(const std::array<console::Cell, 80>&) override {}
  void beforeClear() override { pages_.push_back(*screen_); }

  console::Screen* screen_ = nullptr;
  std::vector<console::Screen> pages_;
  std::vector<std::pair<double, console::Screen>> waits_;
};

// Row r of a screen as UTF-8, trailing blanks cut.
inline std::string row(const console::Screen& s, int r) {
  return numbers::toUtf8(s.rowTextTrimmed(r));
}

// The cells of row r from column c on, as many as the UTF-8 text has characters: what the screen
// shows where that text should stand.
inline std::string at(const console::Screen& s, int r, int c, const std::string& utf8) {
  return numbers::toUtf8(
      s.rowText(r).substr(static_cast<std::size_t>(c - 1), numbers::cp866(utf8).size()));
}

// A row made of UTF-8 texts placed at the given columns (blanks between them).
inline std::string placed(const std::vector<std::pair<int, std::string>>& items) {
  std::string bytes;
  for (const auto& [col, text] : items) {
    bytes.resize(static_cast<std::size_t>(col - 1), ' ');
    bytes += numbers::cp866(text);
  }
  return numbers::toUtf8(bytes);
}

// The text of a whole screen as UTF-8 lines (to search in).
inline std::string text(const console::Screen& s) {
  std::string t;
  for (int r = 1; r <= console::Screen::kRows; ++r) t += row(s, r) + "\n";
  return t;
}

// The first row of the screen that begins with the UTF-8 prefix, 0 when none does.
inline int rowStartingWith(const console::Screen& screen, const std::string& prefix) {
  for (int r = 1; r <= console::Screen::kRows; ++r)
    if (row(screen, r).starts_with(prefix)) return r;
  return 0;
}

}  // namespace testsupport

// The backend of the tests: keys from a script, the screen kept for inspection, and a virtual
// clock that records every pause and tone without waiting.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen/backend.h"

namespace testsupport {

class ScriptedBackend : public console::Backend {
 public:
  // What the virtual clock saw.
  struct Event {
    enum Kind { kSleep, kTone } kind;
    double at;      // tick at which it began
    double ticks;   // its length in ticks
    double hz = 0;  // the tone's frequency
  };

  ScriptedBackend() = default;
  // Keys typed as text: UTF-8 converted to CP866; '\n' or '\r' is Enter, '\b' Backspace,
  // '\x1b' Esc, '\x1d' the Left arrow.
  explicit ScriptedBackend(std::string_view typed);
  // One answer a line: each followed by Enter.
  static ScriptedBackend answering(const std::vector<std::string>& answers);

  void type(std::string_view typed);
  void typeKey(console::Key key) { keys_.push_back(key); }

  // The screen as last shown and as finished.
  const console::Screen& screen() const { return shown_; }
  bool finished() const { return finished_; }
  // Every screen shown before a wait for a key (one per answer asked).
  const std::vector<console::Screen>& screensAtKeys() const { return atKeys_; }
  const std::vector<Event>& events() const { return events_; }
  // The tones only, and the sleeps only (their lengths in ticks).
  std::vector<Event> tones() const;
  std::vector<double> sleeps() const;
  double now() const { return now_; }

  void show(const console::Screen& screen) override { shown_ = screen; }
  console::Key readKey() override;
  double nowTicks() override { return now_; }
  void sleepUntil(double tick) override;
  void playTone(double hz, double ticks, double startTick) override;
  void finish(const console::Screen& screen) override;

 private:
  std::vector<console::Key> keys_;
  std::size_t next_ = 0;
  console::Screen shown_;
  std::vector<console::Screen> atKeys_;
  std::vector<Event> events_;
  double now_ = 0;
  bool finished_ = false;
};

}  // namespace testsupport

// Scripted keys and a virtual clock.
#include "testsupport/scripted_backend.h"

#include "numbers/cp866.h"

namespace testsupport {

ScriptedBackend::ScriptedBackend(std::string_view typed) { type(typed); }

// Each answer is followed by Enter, so {"5", ""} queues '5', Enter, Enter: an empty answer is a
// bare Enter.
ScriptedBackend ScriptedBackend::answering(const std::vector<std::string>& answers) {
  ScriptedBackend b;
  for (const std::string& a : answers) {
    b.type(a);
    b.type("\n");
  }
  return b;
}

void ScriptedBackend::type(std::string_view typed) {
  // The conversion to code page 866 comes first, so a Cyrillic letter, two bytes in UTF-8, becomes
  // one key.
  for (unsigned char c : numbers::cp866(typed)) {
    console::Key k;
    switch (c) {
      case '\n':
      case '\r':
        k.kind = console::Key::kEnter;
        break;
      case '\b':
        k.kind = console::Key::kBackspace;
        break;
      case 0x1b:
        k.kind = console::Key::kEsc;
        break;
      case 0x1d:
        k.kind = console::Key::kLeft;
        break;
      default:
        k.kind = console::Key::kChar;
        k.ch = c;
        break;
    }
    keys_.push_back(k);
  }
}

console::Key ScriptedBackend::readKey() {
  // A copy of the shown screen is kept before the first key and after each Enter, thus where an
  // answer begins, not at each key.
  if (next_ == 0 || keys_[next_ - 1].kind == console::Key::kEnter) atKeys_.push_back(shown_);
  // Once the keys are used up, next_ stays put and further calls return kEnd too.
  if (next_ >= keys_.size()) return console::Key{console::Key::kEnd, 0};
  return keys_[next_++];
}

void ScriptedBackend::sleepUntil(double tick) {
  // A tick already reached leaves no event. From tick 10, sleeping until 14 records 4 ticks and
  // sets the clock to 14.
  if (tick <= now_) return;
  events_.push_back(Event{Event::kSleep, now_, tick - now_});
  now_ = tick;
}

void ScriptedBackend::playTone(double hz, double ticks, double startTick) {
  // The tone is stamped with its own start, and the clock does not move.
  events_.push_back(Event{Event::kTone, startTick, ticks, hz});
}

void ScriptedBackend::finish(const console::Screen& screen) {
  shown_ = screen;
  finished_ = true;
}

std::vector<ScriptedBackend::Event> ScriptedBackend::tones() const {
  std::vector<Event> t;
  for (const Event& e : events_)
    if (e.kind == Event::kTone) t.push_back(e);
  return t;
}

std::vector<double> ScriptedBackend::sleeps() const {
  std::vector<double> s;
  for (const Event& e : events_)
    if (e.kind == Event::kSleep) s.push_back(e.ticks);
  return s;
}

}  // namespace testsupport

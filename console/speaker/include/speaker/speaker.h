// The speaker of the real console: tones played on the machine's sound output in the background
// while the dialogue goes on, or silently where the machine has no sound output.
#pragma once

#include <chrono>
#include <memory>

#include "screen/backend.h"

namespace console {

// One tone of the queue: its frequency, its length and its start, both in clock ticks.
struct Tone {
  double hz = 0;
  double ticks = 0;
  double startTick = 0;
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Plays a tone of hz for ticks from startTick on the clock the speaker was opened with. Returns
  // at once; tones are given in the order they play and do not overlap (the console's tone queue
  // places each after the one before).
  virtual void play(double hz, double ticks, double startTick) = 0;
};

// The speaker of a machine without sound output: the tones keep their time on the console's clock
// and are not heard.
class SilentSpeaker : public Speaker {
 public:
  void play(double /*hz*/, double /*ticks*/, double /*startTick*/) override {}
};

// Clock ticks from origin to t (fractional, 18.20648193359375 a second): the clock of the tone
// queue when tick 0 is the time point origin of the monotonic clock.
inline double ticksBetween(std::chrono::steady_clock::time_point origin,
                           std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(t - origin).count() * kTicksPerSecond;
}

// Opens the machine's sound output once, quietly: the speaker that plays tones there, each at
// its start tick counted from origin (the console clock's tick 0 on the monotonic clock), or a
// SilentSpeaker when there is no sound device. Nothing is ever printed. Destroying the speaker
// lets the queued tones play to their end, then closes the device.
std::unique_ptr<Speaker> openSystemSpeaker(std::chrono::steady_clock::time_point origin);

}  // namespace console

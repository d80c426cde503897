// Square-wave synthesis of the tone queue.
#include "speaker/square_wave.h"

#include <algorithm>
#include <cmath>

#include "screen/backend.h"

namespace console {

std::int64_t sampleAtTick(double tick, int rate) {
  return std::llround(static_cast<long double>(tick) * rate / kTicksPerSecond);
}

void renderSquareWave(std::span<const Tone> tones, int rate, std::int64_t first,
                      std::span<std::int16_t> out) {
  std::fill(out.begin(), out.end(), std::int16_t{0});
  const std::int64_t last = first + static_cast<std::int64_t>(out.size());
  for (const Tone& tone : tones) {
    const std::int64_t begin = sampleAtTick(tone.startTick, rate);
    const std::int64_t end = sampleAtTick(tone.startTick + tone.ticks, rate);
    const std::int64_t from = std::max(begin, first);
    const std::int64_t to = std::min(end, last);
    // The phase of sample n is the fraction of a period since the tone began: the upper half
    // wave for the first half of each period. Counted from the tone's own first sample, so a
    // part rendered later continues the same wave.
    const long double cycle = static_cast<long double>(rate);
    for (std::int64_t n = from; n < to; ++n) {
      const long double phase = std::fmod(static_cast<long double>(tone.hz) * (n - begin), cycle);
      out[static_cast<std::size_t>(n - first)] =
          phase < cycle / 2 ? kSquareAmplitude : static_cast<std::int16_t>(-kSquareAmplitude);
    }
  }
}

}  // namespace console

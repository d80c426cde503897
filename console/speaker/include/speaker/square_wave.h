// Square-wave synthesis of the tone queue, as a PC speaker sounds it: 16-bit mono samples, each
// tone a square wave of its frequency, silence between tones. Both the sound output and the WAV
// renderer of the tests use it, so what is checked in a WAV file is what the speaker plays.
#pragma once

#include <cstdint>
#include <span>

#include "speaker/speaker.h"

namespace console {

// The sample value of the square wave's upper half wave (the lower one is its negative).
inline constexpr std::int16_t kSquareAmplitude = 8000;

// The first sample at or after the given tick when sample 0 begins at tick 0 and rate samples
// make a second (rounded to the nearest sample). A tone sounds from the sample of its start
// tick up to, not including, the sample of its end tick, so tones that follow each other
// without a gap share their boundary sample exactly.
std::int64_t sampleAtTick(double tick, int rate);

// Renders the samples first ... first + out.size() - 1 of the clock (sample n begins at n / rate
// seconds after tick 0): each tone's samples a square wave of its frequency that starts with the
// upper half wave at the tone's first sample, every other sample 0. Rendering a stretch in parts
// gives the same samples as rendering it whole.
void renderSquareWave(std::span<const Tone> tones, int rate, std::int64_t first,
                      std::span<std::int16_t> out);

}  // namespace console

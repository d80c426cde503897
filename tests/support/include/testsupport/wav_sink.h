// A speaker that records the tone queue and renders it into samples and a WAV file, with the
// same square-wave synthesis as the machine's sound output: what a recording shows is what the
// speaker plays.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "speaker/speaker.h"

namespace testsupport {

class WavSink : public console::Speaker {
 public:
  explicit WavSink(int rate = 44100) : rate_(rate) {}

  // Records the tone.
  void play(double hz, double ticks, double startTick) override;

  int rate() const { return rate_; }
  const std::vector<console::Tone>& tones() const { return tones_; }
  // The samples from tick 0 to the end of the last tone (sample n at n / rate seconds).
  std::vector<std::int16_t> samples() const;
  // The WAV file of samples().
  std::string wavBytes() const;
  // Writes the WAV file to path; false when it cannot be written.
  bool writeFile(const std::filesystem::path& path) const;

 private:
  int rate_;
  std::vector<console::Tone> tones_;
};

// The bytes of a WAV file (RIFF, PCM, 16-bit little-endian, one channel) holding the samples.
std::string wavFileBytes(std::span<const std::int16_t> samples, int rate);

}  // namespace testsupport

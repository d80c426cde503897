// Rendering the tone queue into samples and WAV files.
#include "testsupport/wav_sink.h"

#include <algorithm>
#include <fstream>

#include "speaker/square_wave.h"

namespace testsupport {
namespace {

// The lowest byte goes first: 44100 (0xAC44) in four bytes is 44 AC 00 00.
void putLe(std::string& bytes, std::uint32_t value, int size) {
  for (int k = 0; k < size; ++k) bytes.push_back(static_cast<char>((value >> (8 * k)) & 0xFF));
}

}  // namespace

void WavSink::play(double hz, double ticks, double startTick) {
  tones_.push_back(console::Tone{hz, ticks, startTick});
}

std::vector<std::int16_t> WavSink::samples() const {
  // The length comes from the latest end among the tones, which need not be that of the last one
  // queued. With no tones it stays 0 and the result is empty.
  std::int64_t end = 0;
  for (const console::Tone& t : tones_)
    end = std::max(end, console::sampleAtTick(t.startTick + t.ticks, rate_));
  std::vector<std::int16_t> out(static_cast<std::size_t>(end));
  console::renderSquareWave(tones_, rate_, 0, out);
  return out;
}

std::string WavSink::wavBytes() const { return wavFileBytes(samples(), rate_); }

bool WavSink::writeFile(const std::filesystem::path& path) const {
  const std::string bytes = wavBytes();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing before the test brings out errors of buffered bytes; a failed open or write also
  // leaves the stream failed, giving false.
  return static_cast<bool>(file.flush());
}

std::string wavFileBytes(std::span<const std::int16_t> samples, int rate) {
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
  const auto sampleRate = static_cast<std::uint32_t>(rate);
  std::string bytes;
  bytes.reserve(44 + dataSize);
  bytes += "RIFF";
  // This size leaves out the first 8 bytes, "RIFF" and the field itself, so 36 of the 44 header
  // bytes count. For 100 samples dataSize is 200, this field 236 and the file 244 bytes.
  putLe(bytes, 36 + dataSize, 4);
  bytes += "WAVEfmt ";
  putLe(bytes, 16, 4);              // size of the format chunk
  putLe(bytes, 1, 2);               // PCM
  putLe(bytes, 1, 2);               // one channel
  putLe(bytes, sampleRate, 4);      // samples a second
  putLe(bytes, sampleRate * 2, 4);  // bytes a second
  putLe(bytes, 2, 2);               // bytes a sample
  putLe(bytes, 16, 2);              // bits a sample
  bytes += "data";
  putLe(bytes, dataSize, 4);
  // A negative sample is stored as its two's complement bits: -2 becomes FE FF.
  for (std::int16_t s : samples) putLe(bytes, static_cast<std::uint16_t>(s), 2);
  return bytes;
}

}  // namespace testsupport

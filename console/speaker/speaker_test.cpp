// The tones as the speaker plays them, checked in the samples of the shared square-wave renderer:
// frequencies by their zero crossings, starts and lengths in samples, the beep pattern and the
// end-of-program tones as the console queues them, and the exact bytes of a WAV file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/console.h"
#include "speaker/square_wave.h"
#include "testsupport/scripted_backend.h"
#include "testsupport/temp_dir.h"
#include "testsupport/wav_sink.h"

namespace console {
namespace {

using testsupport::ScriptedBackend;
using testsupport::wavFileBytes;
using testsupport::WavSink;

constexpr int kRate = 44100;

// Samples from tick 0 to the given tick.
double samplesAt(double tick) { return tick / kTicksPerSecond * kRate; }

// A stretch of samples that are not silent: [begin, end).
struct Sounding {
  std::int64_t begin;
  std::int64_t end;
};

std::vector<Sounding> soundings(const std::vector<std::int16_t>& s) {
  std::vector<Sounding> found;
  for (std::int64_t n = 0; n < static_cast<std::int64_t>(s.size()); ++n) {
    if (s[n] == 0) continue;
    if (found.empty() || found.back().end != n) found.push_back({n, n});
    found.back().end = n + 1;
  }
  return found;
}

// The mean period in samples of the square wave in [begin, end), from its zero crossings (the
// samples where the sign changes): two crossings a period.
double measuredPeriod(const std::vector<std::int16_t>& s, std::int64_t begin, std::int64_t end) {
  std::vector<std::int64_t> crossings;
  for (std::int64_t n = begin + 1; n < end; ++n)
    if ((s[n] > 0) != (s[n - 1] > 0)) crossings.push_back(n);
  if (crossings.size() < 3) return 0;
  return 2.0 * static_cast<double>(crossings.back() - crossings.front()) /
         static_cast<double>(crossings.size() - 1);
}

// The tones the console queued on a scripted backend, played into a WAV sink.
WavSink played(const ScriptedBackend& backend) {
  WavSink sink(kRate);
  for (const ScriptedBackend::Event& e : backend.tones()) sink.play(e.hz, e.ticks, e.at);
  return sink;
}

// Every tone the programs use, and the lowest allowed, sounds alone at its frequency (within one
// sample of its period) from its start tick for its length (within one sample).
TEST(SquareWave, EachToneSoundsAtItsFrequencyFromItsStartForItsLength) {
  struct Case {
    double hz, ticks, start;
  };
  for (const Case& c : {Case{800, 4.5, 0}, Case{77, 10, 3.25}, Case{67, 4, 1}, Case{77, 7, 0.5},
                        Case{44, 5, 2}, Case{37, 10, 7.75}}) {
    SCOPED_TRACE(testing::Message() << c.hz << " Hz for " << c.ticks << " ticks at " << c.start);
    WavSink sink(kRate);
    sink.play(c.hz, c.ticks, c.start);
    const std::vector<std::int16_t> s = sink.samples();
    const std::vector<Sounding> found = soundings(s);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(static_cast<double>(found[0].begin), samplesAt(c.start), 1.0);
    EXPECT_NEAR(static_cast<double>(found[0].end - found[0].begin), samplesAt(c.ticks), 1.0);
    EXPECT_EQ(s.size(), static_cast<std::size_t>(found[0].end));
    EXPECT_NEAR(measuredPeriod(s, found[0].begin, found[0].end), kRate / c.hz, 1.0);
    EXPECT_EQ(s[found[0].begin], kSquareAmplitude);
    for (std::int64_t n = found[0].begin; n < found[0].end; ++n)
      ASSERT_EQ(std::abs(s[n]), kSquareAmplitude) << "sample " << n;
  }
}

// beep(3) sounds three 800 Hz tones of 4.5 ticks that start 8 ticks apart, silent between.
TEST(SquareWave, BeepsSound800HzFor4AndAHalfTicksEvery8Ticks) {
  ScriptedBackend backend;
  Console con(backend);
  con.beep(3);
  con.end();
  const std::vector<std::int16_t> s = played(backend).samples();
  const std::vector<Sounding> found = soundings(s);
  ASSERT_EQ(found.size(), 3u);
  for (std::size_t k = 0; k < found.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "beep " << k + 1);
    EXPECT_NEAR(static_cast<double>(found[k].begin), samplesAt(8.0 * k), 1.0);
    EXPECT_NEAR(static_cast<double>(found[k].end - found[k].begin), samplesAt(4.5), 1.0);
    EXPECT_NEAR(measuredPeriod(s, found[k].begin, found[k].end), kRate / 800.0, 1.0);
  }
}

// The end-of-program tones queued at once follow each other with no gap: one sounding stretch of
// their summed length, each part at its own frequency.
TEST(SquareWave, TonesQueuedBackToBackFollowWithoutGap) {
  ScriptedBackend backend;
  Console con(backend);
  con.tone(77, 10);
  con.tone(67, 4);
  con.tone(77, 7);
  con.tone(44, 5);
  con.end();
  const std::vector<std::int16_t> s = played(backend).samples();
  const std::vector<Sounding> found = soundings(s);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].begin, 0);
  EXPECT_NEAR(static_cast<double>(found[0].end), samplesAt(26), 1.0);
  struct Part {
    double hz, from, to;
  };
  for (const Part& p : {Part{77, 0, 10}, Part{67, 10, 14}, Part{77, 14, 21}, Part{44, 21, 26}}) {
    SCOPED_TRACE(testing::Message() << p.hz << " Hz from tick " << p.from);
    const auto begin = std::llround(samplesAt(p.from));
    const auto end = std::llround(samplesAt(p.to));
    // Each tone begins its wave afresh with the upper half wave.
    EXPECT_EQ(s[begin], kSquareAmplitude);
    EXPECT_NEAR(measuredPeriod(s, begin, end), kRate / p.hz, 1.0);
  }
}

// A stretch rendered in parts of any size, as the sound output's feed renders it, gives the same
// samples as rendered whole.
TEST(SquareWave, RenderingInPartsGivesTheSameSamples) {
  const std::vector<Tone> tones = {{800, 4.5, 0.3}, {77, 10, 4.8}, {44, 5, 14.8}, {37, 3, 25}};
  const std::int64_t length = sampleAtTick(30, kRate);
  std::vector<std::int16_t> whole(static_cast<std::size_t>(length));
  renderSquareWave(tones, kRate, 0, whole);
  for (std::size_t part : {1u, 333u, 512u, 4096u}) {
    SCOPED_TRACE(testing::Message() << "parts of " << part);
    std::vector<std::int16_t> pieced;
    std::vector<std::int16_t> piece(part);
    for (std::int64_t first = 0; first < length; first += static_cast<std::int64_t>(part)) {
      renderSquareWave(tones, kRate, first, piece);
      pieced.insert(pieced.end(), piece.begin(), piece.end());
    }
    pieced.resize(whole.size());
    EXPECT_EQ(pieced, whole);
  }
}

// The WAV file of a short tone: RIFF header for 16-bit mono PCM, then the samples little-endian,
// the same bytes in memory and on disk.
TEST(WavSink, WritesTheExactBytesOfA16BitMonoFile) {
  WavSink sink(8000);
  sink.play(2000, 8 * kTicksPerSecond / 8000, 0);  // 8 samples, a period of 4
  const std::string expected = std::string("RIFF\x34\x00\x00\x00WAVEfmt ", 16) +
                               std::string("\x10\x00\x00\x00\x01\x00\x01\x00", 8) +
                               std::string("\x40\x1f\x00\x00\x80\x3e\x00\x00\x02\x00\x10\x00", 12) +
                               std::string("data\x10\x00\x00\x00", 8) +
                               std::string("\x40\x1f\x40\x1f\xc0\xe0\xc0\xe0", 8) +
                               std::string("\x40\x1f\x40\x1f\xc0\xe0\xc0\xe0", 8);
  EXPECT_EQ(sink.wavBytes(), expected);
  testsupport::TempDir dir;
  ASSERT_TRUE(sink.writeFile("tones.wav"));
  EXPECT_EQ(testsupport::readBytes("tones.wav"), expected);
}

}  // namespace
}  // namespace console

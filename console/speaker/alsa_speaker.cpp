// The machine's sound output through ALSA: the tone queue rendered as a square wave and fed to
// the default PCM device from a background thread; a silent speaker where no device opens.
#include <alsa/asoundlib.h>

#include <cerrno>
#include <memory>
#include <mutex>

#include "speaker/speaker.h"
#include "speaker/tone_stream.h"

namespace console {
namespace {

// Samples a second asked of the device (it resamples where it needs another rate).
constexpr unsigned kRate = 44100;
// The device's buffer: short enough for the tones to follow the dialogue closely, long enough
// that the feed thread is not starved.
constexpr unsigned kLatencyMicroseconds = 50000;

// The sound library reports its errors through this handler only: none reaches the screen or
// standard error.
void quietError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                const char* /*fmt*/, ...) {}

class AlsaPcm : public PcmOutput {
 public:
  // The default playback device set up for 16-bit mono samples, or nullptr when there is none.
  static std::unique_ptr<AlsaPcm> open() {
    static std::once_flag quiet;
    std::call_once(quiet, [] { snd_lib_error_set_handler(quietError); });
    snd_pcm_t* pcm = nullptr;
    // Opened without waiting, so that a busy device fails at once instead of hanging the
    // program's start; the writes of the feed thread then wait as usual.
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
      return nullptr;
    std::unique_ptr<AlsaPcm> out(new AlsaPcm(pcm));
    if (snd_pcm_nonblock(pcm, 0) < 0) return nullptr;
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kRate, 1,
                           kLatencyMicroseconds) < 0)
      return nullptr;
    if (snd_pcm_get_params(pcm, &out->buffer_, &out->period_) < 0) return nullptr;
    return out;
  }

  ~AlsaPcm() override { snd_pcm_close(pcm_); }

  int rate() const override { return static_cast<int>(kRate); }

  // Ticks that the device's buffer and one period more hold: the lead of the tones.
  double bufferTicks() const {
    return static_cast<double>(buffer_ + period_) / kRate * kTicksPerSecond;
  }

  bool prepare() override { return snd_pcm_prepare(pcm_) >= 0; }

  bool write(std::span<const std::int16_t> samples) override {
    while (!samples.empty()) {
      const snd_pcm_sframes_t n = snd_pcm_writei(pcm_, samples.data(), samples.size());
      if (n >= 0) {
        samples = samples.subspan(static_cast<std::size_t>(n));
        continue;
      }
      // An underrun, a suspend or an interrupted wait: recover and go on writing.
      if (snd_pcm_recover(pcm_, static_cast<int>(n), 1) < 0) return false;
    }
    return true;
  }

  void drain() override { snd_pcm_drain(pcm_); }

 private:
  explicit AlsaPcm(snd_pcm_t* pcm) : pcm_(pcm) {}

  snd_pcm_t* pcm_;
  snd_pcm_uframes_t buffer_ = 0;
  snd_pcm_uframes_t period_ = 0;
};

}  // namespace

std::unique_ptr<Speaker> openSystemSpeaker(std::chrono::steady_clock::time_point origin) {
  std::unique_ptr<AlsaPcm> pcm = AlsaPcm::open();
  if (!pcm) return std::make_unique<SilentSpeaker>();
  const double lead = pcm->bufferTicks();
  return std::make_unique<ToneStream>(
      std::move(pcm), [origin] { return ticksBetween(origin, std::chrono::steady_clock::now()); },
      lead);
}

}  // namespace console

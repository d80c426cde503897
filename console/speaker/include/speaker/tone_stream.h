// The background feed of a sound output: a thread that renders the tone queue as a square wave
// and writes it to a PCM stream, so that the dialogue never waits for the sound device.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <thread>

#include "speaker/speaker.h"

namespace console {

// A PCM stream of 16-bit mono samples, used by the feed thread only.
class PcmOutput {
 public:
  virtual ~PcmOutput() = default;
  // Samples a second.
  virtual int rate() const = 0;
  // Makes the stream ready to take samples from an empty buffer. False when the device failed.
  virtual bool prepare() = 0;
  // Hands all the samples to the device, waiting while its buffer is full. The stream starts
  // playing once its buffer has filled. False when the device failed for good.
  virtual bool write(std::span<const std::int16_t> samples) = 0;
  // Waits until every sample written has played; the stream then stands still until prepared.
  virtual void drain() = 0;
};

// A speaker that feeds a PCM stream from a background thread. Each tone sounds leadTicks after its
// start tick, so that a tone that starts now has not yet been overtaken by the samples already
// buffered: leadTicks must cover the device's buffer. Between tones the stream plays silence;
// when the queue has run dry it drains and stands still, and the next tone starts it again with
// the same lead. A device that fails makes the speaker silent from then on.
class ToneStream : public Speaker {
 public:
  // nowTicks reads the clock of the start ticks; the feed thread calls it.
  ToneStream(std::unique_ptr<PcmOutput> out, std::function<double()> nowTicks, double leadTicks);
  // Plays what is queued to its end, drains the stream, stops the thread and closes the device.
  ~ToneStream() override;

  ToneStream(const ToneStream&) = delete;
  ToneStream& operator=(const ToneStream&) = delete;

  // Queues the tone for the feed thread. Never waits for the device.
  void play(double hz, double ticks, double startTick) override;

  // Samples a chunk: the largest stretch rendered and written at once.
  static constexpr std::size_t kChunk = 512;

 private:
  void feed();
  bool playQueue(std::unique_lock<std::mutex>& lock);

  std::unique_ptr<PcmOutput> out_;
  std::function<double()> nowTicks_;
  double leadTicks_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Tone> queue_;  // guarded by mutex_
  bool stopping_ = false;   // guarded by mutex_
  bool failed_ = false;     // guarded by mutex_
  std::thread thread_;
};

}  // namespace console

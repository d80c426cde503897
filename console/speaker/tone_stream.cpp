// The background feed of a sound output.
#include "speaker/tone_stream.h"

#include <pthread.h>

#include <array>
#include <csignal>
#include <utility>
#include <vector>

#include "speaker/square_wave.h"

namespace console {

ToneStream::ToneStream(std::unique_ptr<PcmOutput> out, std::function<double()> nowTicks,
                       double leadTicks)
    : out_(std::move(out)), nowTicks_(std::move(nowTicks)), leadTicks_(leadTicks) {
  // The feed thread takes none of the process's signals: SIGINT, SIGTERM and SIGHUP must reach
  // the dialogue's thread, whose waits for a key they interrupt. The new thread inherits the
  // mask in force when it is created.
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &previous);
  thread_ = std::thread([this] { feed(); });
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

ToneStream::~ToneStream() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void ToneStream::play(double hz, double ticks, double startTick) {
  if (ticks <= 0) return;
  {
    std::lock_guard lock(mutex_);
    if (failed_) return;
    queue_.push_back(Tone{hz, ticks, startTick});
  }
  wake_.notify_one();
}

void ToneStream::feed() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;
    if (!playQueue(lock)) {
      failed_ = true;
      queue_.clear();
      return;
    }
  }
}

// One run of the stream, from a queue that is not empty until it has run dry: the stream starts
// leadTicks behind the clock and plays every tone in the queue and every tone queued meanwhile,
// with silence between them, then drains. Entered and left with the lock held; the lock is
// released around every call to the device. False when the device failed.
bool ToneStream::playQueue(std::unique_lock<std::mutex>& lock) {
  lock.unlock();
  const bool ready = out_->prepare();
  const int rate = out_->rate();
  // The first sample written plays about now (the buffer fills at once and the stream starts),
  // and it carries the sound of leadTicks ago.
  std::int64_t next = sampleAtTick(nowTicks_() - leadTicks_, rate);
  lock.lock();
  if (!ready) return false;

  std::vector<Tone> sounding;
  std::array<std::int16_t, kChunk> chunk{};
  for (;;) {
    std::erase_if(queue_,
                  [&](const Tone& t) { return sampleAtTick(t.startTick + t.ticks, rate) <= next; });
    if (queue_.empty()) break;
    sounding.clear();
    for (const Tone& t : queue_)
      if (sampleAtTick(t.startTick, rate) < next + static_cast<std::int64_t>(kChunk))
        sounding.push_back(t);
    lock.unlock();
    renderSquareWave(sounding, rate, next, chunk);
    const bool written = out_->write(chunk);
    next += static_cast<std::int64_t>(kChunk);
    lock.lock();
    if (!written) return false;
  }
  lock.unlock();
  out_->drain();
  lock.lock();
  return true;
}

}  // namespace console

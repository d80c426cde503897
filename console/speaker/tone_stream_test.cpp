// The background feed of the sound output, on a recording stand-in for the device and a virtual
// clock: what it writes is the shared square wave of the queue, behind the clock by the lead;
// a queue that ran dry restarts the stream; destruction plays the queue out; a failing device
// makes it silent without blocking.
#include "speaker/tone_stream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "speaker/square_wave.h"

namespace console {
namespace {

constexpr int kRate = 8000;

// What the stand-in device was given, shared with the test after the stream is gone.
struct Device {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::vector<std::int16_t>> runs;  // the samples of each run, prepare to drain
  int prepares = 0;
  int writes = 0;
  int drains = 0;
  bool failPrepare = false;
  bool failWrite = false;
  std::shared_future<void> open;  // prepare waits for it when valid

  // Waits until the counts have reached the given ones.
  void waitFor(int prepared, int written, int drained) {
    std::unique_lock lock(mutex);
    changed.wait(lock,
                 [&] { return prepares >= prepared && writes >= written && drains >= drained; });
  }
};

class RecordingPcm : public PcmOutput {
 public:
  explicit RecordingPcm(std::shared_ptr<Device> device) : device_(std::move(device)) {}
  int rate() const override { return kRate; }
  bool prepare() override {
    if (device_->open.valid()) device_->open.wait();
    bool ok;
    {
      std::lock_guard lock(device_->mutex);
      ++device_->prepares;
      device_->runs.emplace_back();
      ok = !device_->failPrepare;
    }
    device_->changed.notify_all();
    return ok;
  }
  bool write(std::span<const std::int16_t> samples) override {
    bool ok;
    {
      std::lock_guard lock(device_->mutex);
      ++device_->writes;
      ok = !device_->failWrite;
      if (ok)
        device_->runs.back().insert(device_->runs.back().end(), samples.begin(), samples.end());
    }
    device_->changed.notify_all();
    return ok;
  }
  void drain() override {
    {
      std::lock_guard lock(device_->mutex);
      ++device_->drains;
    }
    device_->changed.notify_all();
  }

 private:
  std::shared_ptr<Device> device_;
};

struct Stand {
  std::shared_ptr<Device> device = std::make_shared<Device>();
  std::shared_ptr<std::atomic<double>> now = std::make_shared<std::atomic<double>>(0);

  std::unique_ptr<ToneStream> stream(double lead) {
    return std::make_unique<ToneStream>(
        std::make_unique<RecordingPcm>(device), [clock = now] { return clock->load(); }, lead);
  }
};

// Tones queued while the stream starts play in one run that begins lead ticks behind the clock,
// holds exactly the square wave of the queue and reaches past the last tone's end: destruction
// plays the queue out before it closes.
TEST(ToneStream, PlaysTheQueueAsRenderedBehindTheClockToItsEnd) {
  Stand stand;
  std::promise<void> open;
  stand.device->open = open.get_future().share();
  stand.now->store(100);
  const std::vector<Tone> tones = {{77, 10, 100}, {67, 4, 110}, {77, 7, 114}, {44, 5, 121}};
  {
    auto stream = stand.stream(2);
    for (const Tone& t : tones) stream->play(t.hz, t.ticks, t.startTick);
    open.set_value();
  }
  ASSERT_EQ(stand.device->runs.size(), 1u);
  EXPECT_EQ(stand.device->drains, 1);
  const std::vector<std::int16_t>& run = stand.device->runs[0];
  const std::int64_t first = sampleAtTick(98, kRate);
  const std::int64_t end = sampleAtTick(126, kRate);
  EXPECT_GE(first + static_cast<std::int64_t>(run.size()), end);
  EXPECT_LT(first + static_cast<std::int64_t>(run.size()),
            end + static_cast<std::int64_t>(ToneStream::kChunk));
  std::vector<std::int16_t> expected(run.size());
  renderSquareWave(tones, kRate, first, expected);
  EXPECT_EQ(run, expected);
}

// A tone queued after the queue ran dry and the stream drained starts a new run, with the same
// lead before the tone and the tone whole.
TEST(ToneStream, RestartsWithTheSameLeadAfterRunningDry) {
  Stand stand;
  {
    auto stream = stand.stream(1.5);
    stream->play(800, 4.5, 0);
    stand.device->waitFor(1, 1, 1);
    stand.now->store(8);
    stream->play(800, 4.5, 8);
  }
  ASSERT_EQ(stand.device->runs.size(), 2u);
  for (const std::vector<std::int16_t>& run : stand.device->runs) {
    std::size_t begin = 0;
    while (begin < run.size() && run[begin] == 0) ++begin;
    std::size_t end = begin;
    while (end < run.size() && run[end] != 0) ++end;
    EXPECT_NEAR(static_cast<double>(begin), 1.5 / kTicksPerSecond * kRate, 1.0);
    EXPECT_NEAR(static_cast<double>(end - begin), 4.5 / kTicksPerSecond * kRate, 1.0);
  }
}

// A device that fails when started or when fed makes the speaker silent: it is not tried again,
// later tones are dropped at once, and destruction does not wait.
TEST(ToneStream, AFailingDeviceMakesItSilent) {
  for (const bool atPrepare : {true, false}) {
    SCOPED_TRACE(atPrepare ? "fails when prepared" : "fails when written");
    Stand stand;
    stand.device->failPrepare = atPrepare;
    stand.device->failWrite = !atPrepare;
    {
      auto stream = stand.stream(1);
      stream->play(800, 4.5, 0);
      stand.device->waitFor(1, atPrepare ? 0 : 1, 0);
      stream->play(77, 10, 4.5);
      stream->play(44, 5, 14.5);
    }
    EXPECT_EQ(stand.device->prepares, 1);
    EXPECT_EQ(stand.device->writes, atPrepare ? 0 : 1);
    EXPECT_EQ(stand.device->drains, 0);
  }
}

}  // namespace
}  // namespace console

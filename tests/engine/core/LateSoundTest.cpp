// Sound a capture hands over late, as a busy machine holds up its thread, is still mixed whole in
// the engine's sound: libobs never raises its buffering in the middle of a recording, which would
// leave silence in the mix where sound was played.
#include <gtest/gtest.h>
#include <obs.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/CObsCore.h"
#include "engine/core/libobs_shutdown.h"
#include "tests/engine/core/held_up_tone.h"

namespace {

using namespace std::chrono_literals;

// Longer than libobs held sound back before it rose, as long as a busy machine holds a capture up.
constexpr auto kHoldUp = 600ms;
constexpr auto kBeforeHoldUp = 700ms;
constexpr auto kAfterHoldUp = 1000ms;
constexpr auto kGiveUp = 20s;
// Blocks at the tone's two ends may hold part of it only.
constexpr std::uint64_t kEndsNs = 30'000'000;

// The loudest sample of each block of the engine's mix, by the block's time.
class MixPeaks {
 public:
  MixPeaks() { audio_output_connect(obs_get_audio(), 0, nullptr, OnMix, this); }
  ~MixPeaks() { audio_output_disconnect(obs_get_audio(), 0, OnMix, this); }
  MixPeaks(const MixPeaks&) = delete;
  MixPeaks& operator=(const MixPeaks&) = delete;

  struct Block {
    std::uint64_t startNs, endNs;
    float peak;
  };

  bool WaitPast(std::uint64_t ns) {
    const auto giveUp = std::chrono::steady_clock::now() + kGiveUp;
    while (std::chrono::steady_clock::now() < giveUp) {
      {
        std::lock_guard lock(mutex_);
        if (!blocks_.empty() && blocks_.back().endNs > ns) return true;
      }
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }

  // The stretches within [fromNs, toNs) where the mix is silent, as "at +ms: ms long" lines.
  std::string SilenceWithin(std::uint64_t fromNs, std::uint64_t toNs) {
    std::lock_guard lock(mutex_);
    std::string found;
    std::uint64_t silentFrom = 0, silentTo = 0;
    const auto note = [&] {
      if (silentTo > silentFrom)
        found += "at +" + std::to_string((silentFrom - fromNs) / 1000000) + " ms: " +
                 std::to_string((silentTo - silentFrom) / 1000000) + " ms silent\n";
      silentFrom = silentTo = 0;
    };
    for (const Block& b : blocks_) {
      if (b.endNs <= fromNs || b.startNs >= toNs) continue;
      if (b.peak >= HeldUpTone::kAmplitude / 2) {
        note();
      } else {
        if (!silentFrom) silentFrom = b.startNs;
        silentTo = b.endNs;
      }
    }
    note();
    return found;
  }

 private:
  static void OnMix(void* param, size_t, audio_data* data) {
    auto* self = static_cast<MixPeaks*>(param);
    const auto* samples = reinterpret_cast<const float*>(data->data[0]);
    float peak = 0;
    for (std::uint32_t i = 0; i < data->frames; ++i) peak = std::max(peak, std::abs(samples[i]));
    const std::uint64_t length = std::uint64_t{data->frames} * 1000000000ULL / audio_output_get_sample_rate(obs_get_audio());
    std::lock_guard lock(self->mutex_);
    self->blocks_.push_back({data->timestamp, data->timestamp + length, peak});
  }

  std::mutex mutex_;
  std::vector<Block> blocks_;
};

TEST(LateSoundTest, SoundHeldUpOnItsWayIsMixedWhole) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
  CObsCore core;
  core.width = 64;
  core.height = 64;
  ASSERT_TRUE(core.Startup(true, true)) << core.errorText;
  {
    HeldUpTone tone;
    obs_set_output_source(1, tone.Source());
    MixPeaks mix;
    std::this_thread::sleep_for(kBeforeHoldUp);
    tone.HoldUp(kHoldUp);
    std::this_thread::sleep_for(kHoldUp + kAfterHoldUp);
    tone.End();
    while (!tone.EndNs()) std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(mix.WaitPast(tone.EndNs())) << "the mix never reached the tone's end";
    EXPECT_EQ(mix.SilenceWithin(tone.StartNs() + kEndsNs, tone.EndNs() - kEndsNs), "");
    obs_set_output_source(1, nullptr);
  }
  ShutdownLibobs();
}

}  // namespace

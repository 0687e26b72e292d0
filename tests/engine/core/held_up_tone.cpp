#include "tests/engine/core/held_up_tone.h"

#include <obs-module.h>
#include <util/platform.h>

#include <cmath>
#include <vector>

namespace {

constexpr char kHeldUpToneId[] = "velmaris_test_held_up_tone";
constexpr std::uint32_t kRate = 48000;
constexpr std::uint32_t kBlockFrames = kRate / 100;
constexpr double kToneHz = 440;

const char* ToneName(void*) { return "held-up tone"; }
void* CreateTone(obs_data_t*, obs_source_t* source) { return source; }
void DestroyTone(void*) {}

std::uint64_t FramesToNs(std::uint64_t frames) { return frames * 1000000000ULL / kRate; }

}  // namespace

HeldUpTone::HeldUpTone() {
  obs_source_info info{};
  info.id = kHeldUpToneId;
  info.type = OBS_SOURCE_TYPE_INPUT;
  info.output_flags = OBS_SOURCE_AUDIO;
  info.get_name = ToneName;
  info.create = CreateTone;
  info.destroy = DestroyTone;
  obs_register_source(&info);
  source_ = obs_source_create_private(kHeldUpToneId, "held-up tone", nullptr);
  thread_ = std::thread([this] { Run(); });
}

HeldUpTone::~HeldUpTone() {
  End();
  thread_.join();
  obs_source_release(source_);
}

void HeldUpTone::HoldUp(std::chrono::milliseconds length) { holdUpMs_ = static_cast<int>(length.count()); }

void HeldUpTone::End() { running_ = false; }

void HeldUpTone::Run() {
  const std::uint64_t start = os_gettime_ns();
  startNs_ = start;
  std::vector<float> block(kBlockFrames);
  std::uint64_t played = 0;
  while (running_) {
    const std::uint64_t due = start + FramesToNs(played + kBlockFrames);
    if (const int ms = holdUpMs_.exchange(0); ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    os_sleepto_ns(due);
    // Every block that has fallen due, at once after a hold-up.
    while (start + FramesToNs(played + kBlockFrames) <= os_gettime_ns()) {
      for (std::uint32_t i = 0; i < kBlockFrames; ++i)
        block[i] = kAmplitude * static_cast<float>(std::sin(2 * M_PI * kToneHz * static_cast<double>(played + i) / kRate));
      obs_source_audio audio{};
      audio.data[0] = reinterpret_cast<const std::uint8_t*>(block.data());
      audio.frames = kBlockFrames;
      audio.speakers = SPEAKERS_MONO;
      audio.format = AUDIO_FORMAT_FLOAT;
      audio.samples_per_sec = kRate;
      audio.timestamp = start + FramesToNs(played);
      obs_source_output_audio(source_, &audio);
      played += kBlockFrames;
    }
  }
  endNs_ = start + FramesToNs(played);
}

#include "tests/platform/capture/late_clicks.h"

#include <obs-module.h>
#include <util/platform.h>
#include <util/util_uint64.h>

#include <cstdint>
#include <vector>

namespace {

constexpr char kId[] = "velmaris_test_late_clicks";
constexpr std::uint32_t kRate = 48000;
constexpr std::uint32_t kBlockFrames = kRate / 100;  // 10 ms

const char* GetName(void*) { return "late clicks"; }
void* Create(obs_data_t*, obs_source_t*) { return reinterpret_cast<void*>(1); }
void Destroy(void*) {}

}  // namespace

LateClicks::LateClicks() {
  obs_source_info info{};
  info.id = kId;
  info.type = OBS_SOURCE_TYPE_INPUT;
  info.output_flags = OBS_SOURCE_AUDIO;
  info.get_name = GetName;
  info.create = Create;
  info.destroy = Destroy;
  obs_register_source(&info);
  source_ = obs_source_create(kId, "late clicks", nullptr, nullptr);
  obs_set_output_source(1, source_);
  thread_ = std::thread([this] { Run(); });
}

LateClicks::~LateClicks() {
  running_ = false;
  thread_.join();
  obs_set_output_source(1, nullptr);
  obs_source_release(source_);
}

void LateClicks::Run() {
  constexpr std::uint64_t kPeriodFrames = std::uint64_t{kRate} * kClickPeriodMs / 1000;
  constexpr std::uint64_t kClickFrames = std::uint64_t{kRate} * kClickMs / 1000;
  std::vector<float> block(kBlockFrames);
  const std::uint64_t startNs = os_gettime_ns();
  for (std::uint64_t made = 0; running_; made += kBlockFrames) {
    for (std::uint32_t i = 0; i < kBlockFrames; ++i) block[i] = (made + i) % kPeriodFrames < kClickFrames ? kClickAmplitude : 0.0f;
    const std::uint64_t madeAtNs = startNs + util_mul_div64(made, 1000000000ULL, kRate);
    // Handed over once the block has been made, as a capture hands it over: a stall holds back
    // what is made meanwhile, which then comes at once.
    if (const int stall = stallMs_.exchange(0)) os_sleep_ms(static_cast<std::uint32_t>(stall));
    os_sleepto_ns(madeAtNs + util_mul_div64(kBlockFrames, 1000000000ULL, kRate));
    obs_source_audio audio{};
    audio.data[0] = reinterpret_cast<const std::uint8_t*>(block.data());
    audio.frames = kBlockFrames;
    audio.speakers = SPEAKERS_MONO;
    audio.format = AUDIO_FORMAT_FLOAT;
    audio.samples_per_sec = kRate;
    audio.timestamp = madeAtNs;
    obs_source_output_audio(source_, &audio);
  }
}

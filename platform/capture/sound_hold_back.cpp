#include "platform/capture/sound_hold_back.h"

#include <obs.h>
#include <util/platform.h>
#include <util/util_uint64.h>

#include <vector>

#include "platform/capture/capture_sources.h"
#include "platform/capture/source_info.h"

namespace {

constexpr char kSoundHoldBackId[] = "velmaris_sound_hold_back";

// Hands over nothing after the block HoldSoundBack gives it; libobs then clears it as a stopped
// source.
class SoundHoldBackSource {
 public:
  static constexpr char kName[] = "Sound hold-back";
  static void Defaults(obs_data_t*) {}
  static obs_properties_t* Properties() { return obs_properties_create(); }
  SoundHoldBackSource(obs_source_t*, obs_data_t*) {}
  void Update(obs_data_t*) {}
};

obs_source_t* g_holdBack = nullptr;

}  // namespace

const obs_source_info sound_hold_back_info =
    MakeSourceInfo<SoundHoldBackSource>(kSoundHoldBackId, OBS_SOURCE_AUDIO | OBS_SOURCE_DO_NOT_DUPLICATE);

void HoldSoundBack(std::uint32_t ms) {
  EndSoundHoldBack();
  g_holdBack = obs_source_create_private(kSoundHoldBackId, "sound hold-back", nullptr);
  if (!g_holdBack) return;
  const std::uint32_t rate = audio_output_get_sample_rate(obs_get_audio());
  const std::vector<float> silence(util_mul_div64(rate, ms, 1000));
  obs_source_audio audio{};
  audio.data[0] = reinterpret_cast<const std::uint8_t*>(silence.data());
  audio.frames = static_cast<std::uint32_t>(silence.size());
  audio.speakers = SPEAKERS_MONO;
  audio.format = AUDIO_FORMAT_FLOAT;
  audio.samples_per_sec = rate;
  audio.timestamp = os_gettime_ns() - std::uint64_t{ms} * 1000000;
  obs_source_output_audio(g_holdBack, &audio);
}

void EndSoundHoldBack() {
  obs_source_release(g_holdBack);
  g_holdBack = nullptr;
}

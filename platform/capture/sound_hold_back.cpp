#include "platform/capture/sound_hold_back.h"

#include <obs.h>
#include <util/platform.h>
#include <util/util_uint64.h>

#include <vector>

#include "platform/capture/capture_sources.h"
#include "platform/capture/source_info.h"

namespace {

constexpr char kSoundHoldBackId[] = "velmaris_sound_hold_back";
// Two of libobs's mix steps (1024 samples each) at the lowest rate it mixes at.
constexpr std::uint64_t kPastTheBoundMs = 2 * 1024 * 1000 / 22050;

// Hands over nothing after the block ResetAudioHeldBack gives it; libobs then clears it as a stopped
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

bool ResetAudioHeldBack(std::uint32_t sampleRate, speaker_layout speakers, std::uint32_t ms) {
  EndSoundHoldBack();
  obs_audio_info2 info{};
  info.samples_per_sec = sampleRate;
  info.speakers = speakers;
  info.max_buffering_ms = ms;
  info.fixed_buffering = false;  // see the header
  if (!obs_reset_audio2(&info)) return false;
  g_holdBack = obs_source_create_private(kSoundHoldBackId, "sound hold-back", nullptr);
  if (!g_holdBack) return true;
  // libobs counts its hold-back in whole mix steps from the mix after this block, and stops at the
  // bound: made this much longer ago, the block takes it to the bound whatever the rounding.
  const std::uint64_t agoMs = std::uint64_t{ms} + kPastTheBoundMs;
  const std::vector<float> silence(util_mul_div64(sampleRate, ms, 1000));
  obs_source_audio audio{};
  audio.data[0] = reinterpret_cast<const std::uint8_t*>(silence.data());
  audio.frames = static_cast<std::uint32_t>(silence.size());
  audio.speakers = SPEAKERS_MONO;
  audio.format = AUDIO_FORMAT_FLOAT;
  audio.samples_per_sec = sampleRate;
  audio.timestamp = os_gettime_ns() - agoMs * 1000000;
  obs_source_output_audio(g_holdBack, &audio);
  return true;
}

void EndSoundHoldBack() {
  obs_source_release(g_holdBack);
  g_holdBack = nullptr;
}

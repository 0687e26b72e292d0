#pragma once
// The engine as the recording benchmarks run it: started on a canvas of their size, its sound held
// back as long as a run asks, and the system sound on the second output channel.
#include <obs.h>

#include <cstdint>

#include "engine/singleton/CObsEngine.h"
#include "platform/capture/capture_keys.h"
#include "platform/capture/obs_refs.h"
#include "platform/capture/sound_hold_back.h"

namespace bench {

// Starts the engine with a `width`×`height` canvas at `fps`; a `holdBackMs` above 0 takes the place
// of the program's sound hold-back.
inline CObsEngine* StartEngine(int width, int height, int fps, int holdBackMs = 0) {
  g_defaultCoreVideoParam = CoreVideoParam{};
  g_defaultCoreVideoParam.width = width;
  g_defaultCoreVideoParam.height = height;
  g_defaultCoreVideoParam.fpsNum = fps;
  CObsEngine* engine = CObsEngine::GetInstance();
  engine->Init();
  obs_audio_info audio{};
  if (holdBackMs > 0 && obs_get_audio_info(&audio))
    ResetAudioHeldBack(audio.samples_per_sec, audio.speakers, static_cast<std::uint32_t>(holdBackMs));
  return engine;
}

// What the sink plays (the default output device's monitor), recorded on output channel 1 for as
// long as the returned source lives.
inline ObsSourceRef RecordSystemSound(const char* name) {
  ObsDataRef settings(obs_data_create());
  obs_data_set_string(settings.get(), kKeyDeviceId, kDefaultDeviceId);
  ObsSourceRef sound(obs_source_create(kAudioOutputCaptureId, name, settings.get(), nullptr));
  obs_set_output_source(1, sound.get());
  return sound;
}

}  // namespace bench

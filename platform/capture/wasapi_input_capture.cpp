// Source kind "wasapi_input_capture": a microphone, or any other PulseAudio source.
#include "platform/capture/audio_device_source.h"
#include "platform/capture/capture_keys.h"
#include "platform/capture/capture_sources.h"
#include "platform/capture/source_info.h"

const obs_source_info wasapi_input_capture_info =
    MakeSourceInfo<AudioDeviceSource<false>>(kAudioInputCaptureId, OBS_SOURCE_AUDIO | OBS_SOURCE_DO_NOT_DUPLICATE);

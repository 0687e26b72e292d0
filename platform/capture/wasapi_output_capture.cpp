// Source kind "wasapi_output_capture": the system sound, recorded from a sink's monitor.
#include "platform/capture/audio_device_source.h"
#include "platform/capture/capture_keys.h"
#include "platform/capture/capture_sources.h"
#include "platform/capture/source_info.h"

const obs_source_info wasapi_output_capture_info =
    MakeSourceInfo<AudioDeviceSource<true>>(kAudioOutputCaptureId, OBS_SOURCE_AUDIO | OBS_SOURCE_DO_NOT_DUPLICATE);

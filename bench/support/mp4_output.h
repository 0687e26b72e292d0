#pragma once
// The recording output the recording benchmarks drive: "ffmpeg_output" into an MP4 file with a key
// frame every ten seconds, sound from the first mixer, its finished file announced to `finish`.
#include <obs.h>

#include <string>

#include "bench/support/finish_wait.h"
#include "platform/capture/ffmpeg_output_keys.h"
#include "platform/capture/obs_refs.h"

namespace bench {

inline ObsOutputRef MakeMp4Output(const std::string& path, int fps, FinishWait& finish) {
  ObsDataRef settings(obs_data_create());
  obs_data_set_string(settings.get(), kOutKeyUrl, path.c_str());
  obs_data_set_string(settings.get(), kOutKeyFormatName, "mp4");
  obs_data_set_int(settings.get(), kOutKeyGopSize, fps * 10);
  ObsOutputRef output(obs_output_create(kFfmpegOutputId, "bench output", settings.get(), nullptr));
  obs_output_set_mixers(output.get(), 1);
  signal_handler_connect(obs_output_get_signal_handler(output.get()), kSignalFileFinished, FinishWait::OnFinished, &finish);
  return output;
}

}  // namespace bench

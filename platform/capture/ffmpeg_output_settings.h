#pragma once
// How the settings of "ffmpeg_output" become the writer's configuration, with the canvas and the
// sound format libobs runs at.
#include <obs.h>

#include "platform/encoder/EncoderConfig.h"

encoder::EncoderConfig ReadFfmpegOutputSettings(obs_data_t* settings, const obs_video_info& video,
                                                const obs_audio_info& audio);

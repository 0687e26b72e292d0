#include "platform/capture/ffmpeg_output_settings.h"

#include "platform/capture/ffmpeg_output_keys.h"

#include <filesystem>

namespace {

constexpr std::int64_t kMiB = 1024 * 1024;

int Int(obs_data_t* s, const char* key) { return static_cast<int>(obs_data_get_int(s, key)); }

}  // namespace

encoder::EncoderConfig ReadFfmpegOutputSettings(obs_data_t* s, const obs_video_info& video,
                                                const obs_audio_info& audio) {
  encoder::EncoderConfig c;
  c.url = obs_data_get_string(s, kOutKeyUrl);
  c.formatName = obs_data_get_string(s, kOutKeyFormatName);
  c.segmentDir = obs_data_get_string(s, kOutKeySubsectionDir);
  c.segmentName = obs_data_get_string(s, kOutKeySubsectionFileName);
  c.segmentDurationMs = obs_data_get_int(s, kOutKeySubsectionDuration);
  c.segmentSizeBytes = obs_data_get_int(s, kOutKeySubsectionFileSize) * kMiB;
  c.limitDurationMs = obs_data_get_int(s, kOutKeyLimitDuration);
  c.limitSizeBytes = obs_data_get_int(s, kOutKeyLimitFileSize) * kMiB;
  c.needVideo = obs_data_get_bool(s, kOutKeyNeedVideo);
  c.needAudio = obs_data_get_bool(s, kOutKeyNeedAudio);

  // "video_encoder" holds a name only once an encoder was chosen; before that it is a flag.
  c.videoEncoderName = obs_data_get_string(s, kOutKeyVideoEncoder);
  c.videoCodecId = Int(s, kOutKeyVideoEncoderId);
  const int scaleWidth = Int(s, kOutKeyScaleWidth);
  const int scaleHeight = Int(s, kOutKeyScaleHeight);
  // The frames come from the canvas itself (see CanvasReader), not from libobs's token output.
  c.width = scaleWidth > 0 ? scaleWidth : static_cast<int>(video.base_width);
  c.height = scaleHeight > 0 ? scaleHeight : static_cast<int>(video.base_height);
  c.fpsNum = static_cast<int>(video.fps_num);
  c.fpsDen = static_cast<int>(video.fps_den);
  c.gopSize = Int(s, kOutKeyGopSize);
  c.rateControl = obs_data_get_string(s, kOutKeyVideoEncodeMode);
  c.videoBitrateKbps = Int(s, kOutKeyVideoBitrate);
  c.videoQuality = Int(s, kOutKeyVideoQuality);
  c.videoQmin = Int(s, kOutKeyVideoQmin);
  c.videoQmax = Int(s, kOutKeyVideoQmax);
  c.videoBFrames = Int(s, kOutKeyVideoBFrame);

  c.audioCodecId = Int(s, kOutKeyAudioEncoderId);
  c.audioChannels = Int(s, kOutKeyAudioChannel);
  c.audioSampleRate = Int(s, kOutKeyAudioSampleRate);
  c.audioBitrateKbps = Int(s, kOutKeyAudioBitrate);
  c.audioCompressionLevel = Int(s, kOutKeyAudioCompressLevel);
  c.audioGlobalQuality = Int(s, kOutKeyAudioGlobalQuality);
  c.inputSampleRate = static_cast<int>(audio.samples_per_sec);
  c.inputChannels = static_cast<int>(get_audio_channels(audio.speakers));

  // Segments by size alone may come without a folder or name: they go beside the "url" file.
  if (c.Segmented() && (c.segmentDir.empty() || c.segmentName.empty())) {
    const std::filesystem::path url(c.url);
    if (c.segmentDir.empty()) c.segmentDir = url.parent_path().string();
    if (c.segmentName.empty()) c.segmentName = url.stem().string();
  }

  c.videoWatermark = obs_data_get_bool(s, kOutKeyVideoIsAddWatermark);
  c.videoWatermarkPath = obs_data_get_string(s, kOutKeyVideoWatermarkPath);
  c.audioWatermark = obs_data_get_bool(s, kOutKeyAudioIsAddWatermark);
  c.audioWatermarkPath = obs_data_get_string(s, kOutKeyAudioWatermarkPath);
  return c;
}

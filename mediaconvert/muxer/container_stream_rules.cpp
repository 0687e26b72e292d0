#include "mediaconvert/muxer/container_stream_rules.h"

#include <string_view>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

constexpr int kFlashSampleRates[] = {11025, 22050, 44100};
constexpr int kFlashFallbackRate = 44100;
constexpr int kFlashMaxChannels = 2;
constexpr int kMxfSampleRate = 48000;
constexpr int kMxfFpsLimitForSlowRate = 30;
constexpr int kWtvMinSampleRate = 44100;
constexpr int kMpeg1SampleRate = 48000;
constexpr int kMpeg1AudioBitRate = 128000;

bool IsFlash(std::string_view name) { return name == "flv" || name == "swf"; }

// MXF knows only a few edit rates; other video rates are moved to the next one up.
AVRational SnapMxfTimeBase(AVRational timeBase) {
  const int fps = timeBase.num == 0 ? 0 : timeBase.den / timeBase.num;
  return fps <= kMxfFpsLimitForSlowRate ? AVRational{1, 30} : AVRational{1, 60};
}

int FlashSampleRate(int rate) {
  for (const int allowed : kFlashSampleRates) {
    if (rate == allowed) return rate;
  }
  return kFlashFallbackRate;
}

// Both channel descriptions are set: FFmpeg 5.1 still fills the old fields from an encoder and,
// when they disagree, prefers them over the new layout when parameters become a codec context.
void SetDefaultLayout(AVCodecParameters& parameters, int channels) {
  av_channel_layout_uninit(&parameters.ch_layout);
  av_channel_layout_default(&parameters.ch_layout, channels);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  parameters.channels = channels;
  parameters.channel_layout = parameters.ch_layout.u.mask;
#pragma GCC diagnostic pop
}

void AdjustVideo(std::string_view name, AVStream& stream) {
  if (name == "mxf") stream.time_base = SnapMxfTimeBase(stream.time_base);
  // Audio-only containers carry a video stream only as the cover picture.
  if (name == "mp3" || name == "flac") stream.disposition |= AV_DISPOSITION_ATTACHED_PIC;
}

void AdjustAudio(const AVOutputFormat& format, AVCodecParameters& parameters) {
  const std::string_view name = format.name;
  if (IsFlash(name)) {
    parameters.sample_rate = FlashSampleRate(parameters.sample_rate);
    if (parameters.ch_layout.nb_channels > kFlashMaxChannels) SetDefaultLayout(parameters, kFlashMaxChannels);
  } else if (name == "mxf") {
    parameters.sample_rate = kMxfSampleRate;
  } else if (name == "wtv") {
    if (parameters.sample_rate < kWtvMinSampleRate) parameters.sample_rate = kWtvMinSampleRate;
  } else if (format.video_codec == AV_CODEC_ID_MPEG1VIDEO) {
    parameters.sample_rate = kMpeg1SampleRate;
    parameters.bit_rate = kMpeg1AudioBitRate;
  }
}

}  // namespace

void AdjustStreamForContainer(const AVOutputFormat& format, AVStream& stream) {
  switch (stream.codecpar->codec_type) {
    case AVMEDIA_TYPE_VIDEO:
      AdjustVideo(format.name, stream);
      break;
    case AVMEDIA_TYPE_AUDIO:
      AdjustAudio(format, *stream.codecpar);
      break;
    default:
      break;
  }
}

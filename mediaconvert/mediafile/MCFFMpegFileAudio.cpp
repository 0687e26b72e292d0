// The audio stream of an output, with what its encoder and container accept.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "engine/media/codecs/audio_codec_limits.h"
#include "engine/media/codecs/stream_setup.h"
#include "mediaconvert/job/MCConvertJob.h"
#include "mediaconvert/mediafile/MCFFMpegFile.h"
#include "mediaconvert/mediafile/file_message.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

constexpr int kFallbackSampleRate = 44100;
constexpr int kBitsPerKilobit = 1000;
constexpr std::array kFlvRates = {11025, 22050, 44100};
constexpr int kMxfRate = 48000;
constexpr int kSwfRate = 44100;
constexpr int kMpeg1Rate = 48000;
constexpr std::int64_t kMpeg1BitRate = 128000;

template <typename List, typename Value>
bool Contains(const List& list, Value value) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// An encoder's list is kept to when it has one; an encoder that lists nothing takes any value.
void KeepListedLayout(const AVCodec* encoder, AVCodecContext* context) {
  if (!encoder->ch_layouts || !encoder->ch_layouts[0].nb_channels) return;
  for (const AVChannelLayout* layout = encoder->ch_layouts; layout->nb_channels; ++layout) {
    if (!av_channel_layout_compare(layout, &context->ch_layout)) return;
  }
  av_channel_layout_uninit(&context->ch_layout);
  av_channel_layout_copy(&context->ch_layout, &encoder->ch_layouts[0]);
}

void KeepListedFormat(const AVCodec* encoder, AVCodecContext* context) {
  if (!encoder->sample_fmts || encoder->sample_fmts[0] == AV_SAMPLE_FMT_NONE) return;
  for (const AVSampleFormat* format = encoder->sample_fmts; *format != AV_SAMPLE_FMT_NONE; ++format) {
    if (*format == context->sample_fmt) return;
  }
  context->sample_fmt = encoder->sample_fmts[0];
}

void KeepListedRate(const AVCodec* encoder, AVCodecContext* context) {
  if (!encoder->supported_samplerates || !encoder->supported_samplerates[0]) return;
  for (const int* rate = encoder->supported_samplerates; *rate; ++rate) {
    if (*rate == context->sample_rate) return;
  }
  context->sample_rate = encoder->supported_samplerates[0];
}

void SetDefaultLayout(AVCodecContext* context, int channels) {
  av_channel_layout_uninit(&context->ch_layout);
  av_channel_layout_default(&context->ch_layout, channels);
}

void ApplyContainerRules(AVCodecContext* context, const AVOutputFormat* format) {
  const char* name = format->name;
  if (!std::strcmp(name, "flv") && !Contains(kFlvRates, context->sample_rate)) context->sample_rate = kFlvRates.back();
  if (!std::strcmp(name, "mxf")) context->sample_rate = kMxfRate;
  if (!std::strcmp(name, "swf")) context->sample_rate = kSwfRate;
  if (format->video_codec == AV_CODEC_ID_MPEG1VIDEO) {
    context->sample_rate = kMpeg1Rate;
    context->bit_rate = kMpeg1BitRate;
  }
}

void ApplyMp3Rule(AVCodecContext* context) {
  constexpr std::int64_t kLow = 32000;
  constexpr std::int64_t kMiddle = 64000;
  constexpr int kLowTop = 8000;
  constexpr int kMiddleTop = 32000;
  if (context->bit_rate < kLow) {
    context->sample_rate = std::min(context->sample_rate, kLowTop);
  } else if (context->bit_rate < kMiddle) {
    context->sample_rate = std::min(context->sample_rate, kMiddleTop);
  } else if (context->bit_rate > kMiddle) {
    context->sample_rate = std::max(context->sample_rate, kMiddleTop);
  }
}

// AMR-NB, MP2 and AC-3 follow the shared codec limits; a changed channel count takes its default layout.
void ApplySharedLimits(AVCodecContext* context, AVCodecID codec) {
  int channels = context->ch_layout.nb_channels;
  GetAudioCodecLimits(codec, context->bit_rate, context->sample_rate, channels);
  if (channels != context->ch_layout.nb_channels) SetDefaultLayout(context, channels);
}

void ApplyCodecRules(AVCodecContext* context, AVCodecID codec) {
  switch (codec) {
    case AV_CODEC_ID_AMR_NB:
      context->sample_fmt = AV_SAMPLE_FMT_S16;
      ApplySharedLimits(context, codec);
      break;
    case AV_CODEC_ID_MP2:
    case AV_CODEC_ID_AC3:
      ApplySharedLimits(context, codec);
      break;
    case AV_CODEC_ID_MP3:
      // Kept local: the shared limit treats exactly 144 kbit/s differently.
      ApplyMp3Rule(context);
      break;
    default:
      break;
  }
}

}  // namespace

void MCFFMpegFile::AdjustAudioEncoder(const AVCodec* encoder, AVCodecContext* context, const AVFormatContext* output) {
  if (!encoder || !context || !output || !output->oformat) return;
  KeepListedLayout(encoder, context);
  KeepListedFormat(encoder, context);
  KeepListedRate(encoder, context);
  ApplyContainerRules(context, output->oformat);
  ApplyCodecRules(context, output->oformat->audio_codec);
}

int MCFFMpegFile::CreateAudioStream(MCFFMpegFile* input, MCConvertJob* job) {
  if (!input || !input->audio_) return -1;
  return CreateAudioEncoder(input->audio_, job);
}

int MCFFMpegFile::CreateSilentAudioStream(MCConvertJob* job) { return CreateAudioEncoder(nullptr, job); }

int MCFFMpegFile::CreateAudioEncoder(const AVCodecContext* decoder, MCConvertJob* job) {
  if (!format_ || !job || format_->oformat->audio_codec == AV_CODEC_ID_NONE) return -1;
  const AVCodec* encoder = avcodec_find_encoder(format_->oformat->audio_codec);
  if (!encoder) {
    MC_FILE_MESSAGE("can't found audio encode\n%s %d\n");
    return -1;
  }
  AVCodecContext* context = avcodec_alloc_context3(encoder);
  if (!context) return AVERROR(ENOMEM);
  context->sample_fmt = encoder->sample_fmts ? encoder->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
  context->sample_rate = job->sampleRate >= 1                  ? job->sampleRate
                         : decoder && decoder->sample_rate > 0 ? decoder->sample_rate
                                                               : kFallbackSampleRate;
  SetDefaultLayout(context, job->channels >= 1 ? job->channels : 2);
  context->bit_rate = job->audioBitRate > 0 ? static_cast<std::int64_t>(job->audioBitRate * kBitsPerKilobit)
                                            : decoder ? decoder->bit_rate
                                                      : 0;
  AdjustAudioEncoder(encoder, context, format_);
  if (job->vorbisQuality > 0) {
    context->flags |= AV_CODEC_FLAG_QSCALE;
    context->global_quality = job->vorbisQuality * FF_QP2LAMBDA;
    context->bit_rate = 0;
  }
  if (job->flacCompressionLevel > 0) {
    context->compression_level = job->flacCompressionLevel;
    context->bit_rate = 0;
  }
  context->time_base = AVRational{1, context->sample_rate};
  if (format_->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  // Opened before its stream exists, so that an encoder that refuses leaves the output without audio.
  int result = avcodec_open2(context, encoder, nullptr);
  if (result < 0) {
    MC_FILE_MESSAGE("can't open audiocodectx\n%s %d\n");
    avcodec_free_context(&context);
    return result;
  }
  AVStream* stream = avformat_new_stream(format_, encoder);
  if (!stream) {
    MC_FILE_MESSAGE("Stream create error\n%s %d\n");
    avcodec_free_context(&context);
    return -1;
  }
  CopyEncoderToStream(stream, context);
  avcodec_free_context(&audio_);
  audio_ = context;
  audioIndex_ = stream->index;
  return 0;
}

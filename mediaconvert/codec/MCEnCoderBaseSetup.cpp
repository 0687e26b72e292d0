// The per-codec settings of an encoder before it opens.
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "engine/media/codecs/encoder_capabilities.h"
#include "mediaconvert/codec/MCEnCoderBase.h"
#include "mediaconvert/codec/encoder_params.h"

extern "C" {
#include <libavutil/imgutils.h>
}

namespace {

constexpr std::int64_t kGopBudgetBytes = 1LL << 30;
constexpr int kPictureAlignment = 32;
constexpr int kSmallestGop = 1;
constexpr int kGopForHugePictures = 60;
constexpr int kLargestGop = 250;
constexpr int kDefaultBitsPerPixel = 12;
constexpr int kMpegTimeBaseLimit = 65535;
constexpr AVRational kLowestMpegRate = {24, 1};
constexpr int kMpegSceneChangeThreshold = 1000000000;
constexpr int kMpegMacroblockDecision = 2;
constexpr int kH263QminBelowCrf = 15;
constexpr int kMpeg4QminBelowCrf = 12;
constexpr int kQmaxBelowCrf = 2;
constexpr int kH264MaxBFrames = 2;
constexpr float kH264Qcompress = 0.5f;
constexpr int kTheoraTopCrf = 51;
constexpr double kTheoraScale = 118 / 5.1;
constexpr int kFallbackSampleRate = 44100;
constexpr int kAmrNbSampleRate = 8000;
constexpr int kBitsPerByte = 8;

constexpr char kCrf[] = "crf";
constexpr char kPal8Select[] = "pal8select";
constexpr char kTune[] = "tune";
constexpr char kSceneChangeThreshold[] = "sc_threshold";

std::optional<int> TakeCrf(AVDictionary** options, bool remove) {
  const AVDictionaryEntry* entry = av_dict_get(*options, kCrf, nullptr, 0);
  if (!entry) return std::nullopt;
  const int crf = std::atoi(entry->value);
  if (remove) av_dict_set(options, kCrf, nullptr, 0);
  return crf;
}

void SetQuantiserRange(AVCodecContext* context, AVDictionary** options, int qminBelowCrf) {
  if (const std::optional<int> crf = TakeCrf(options, true)) {
    context->qmin = *crf - qminBelowCrf;
    context->qmax = *crf - kQmaxBelowCrf;
  }
}

// MPEG-1, MPEG-2 and MPEG-4 Part 2 decoders cope badly with fine or slow time bases.
void ReduceMpegTimeBase(AVCodecContext* context) {
  AVRational reduced{};
  av_reduce(&reduced.num, &reduced.den, context->time_base.num, context->time_base.den, kMpegTimeBaseLimit);
  if (av_cmp_q(av_inv_q(reduced), kLowestMpegRate) < 0) reduced = av_inv_q(kLowestMpegRate);
  context->time_base = reduced;
  context->framerate = av_inv_q(reduced);
}

void SetupMpegVideo(AVCodecContext* context, AVDictionary** options) {
  ReduceMpegTimeBase(context);
  context->flags |= AV_CODEC_FLAG_CLOSED_GOP;
  context->rc_max_rate = context->bit_rate;
  context->rc_buffer_size = static_cast<int>(context->bit_rate);
  context->rc_min_rate = 0;
  context->max_b_frames = 0;
  context->has_b_frames = 0;
  context->mb_decision = kMpegMacroblockDecision;
  av_dict_set_int(options, kSceneChangeThreshold, kMpegSceneChangeThreshold, 0);
  SetQuantiserRange(context, options, kH263QminBelowCrf);
}

void SetupTheora(AVCodecContext* context, AVDictionary** options) {
  if (const std::optional<int> crf = TakeCrf(options, true)) {
    context->flags |= AV_CODEC_FLAG_QSCALE;
    context->global_quality = static_cast<int>((kTheoraTopCrf - *crf) * kTheoraScale);
  }
}

void SetupGif(AVCodecContext* context, AVDictionary** options) {
  const AVDictionaryEntry* entry = av_dict_get(*options, kPal8Select, nullptr, 0);
  if (!entry) return;
  if (entry->value[0] == '1') context->pix_fmt = AV_PIX_FMT_PAL8;
  av_dict_set(options, kPal8Select, nullptr, 0);
}

void SetupByCodec(AVCodecContext* context, AVDictionary** options) {
  switch (context->codec_id) {
    case AV_CODEC_ID_MPEG1VIDEO:
    case AV_CODEC_ID_MPEG2VIDEO:
      SetupMpegVideo(context, options);
      break;
    case AV_CODEC_ID_H263:
    case AV_CODEC_ID_RV20:
    case AV_CODEC_ID_FLV1:
      SetQuantiserRange(context, options, kH263QminBelowCrf);
      break;
    case AV_CODEC_ID_MPEG4:
      SetQuantiserRange(context, options, kMpeg4QminBelowCrf);
      ReduceMpegTimeBase(context);
      break;
    case AV_CODEC_ID_H264:
      context->max_b_frames = kH264MaxBFrames;
      context->has_b_frames = 1;
      context->qcompress = kH264Qcompress;
      break;
    case AV_CODEC_ID_THEORA:
      SetupTheora(context, options);
      break;
    case AV_CODEC_ID_GIF:
      SetupGif(context, options);
      break;
    case AV_CODEC_ID_VP8:
    case AV_CODEC_ID_VP9:
      av_dict_set(options, kTune, nullptr, 0);
      break;
    default:
      break;
  }
}

// A GOP holds about 1 GiB of pictures at most, and never more than 250 of them.
int GopSize(const AVCodecContext* context) {
  int pictureBytes = av_image_get_buffer_size(context->pix_fmt, context->width, context->height, kPictureAlignment);
  if (pictureBytes <= 0) pictureBytes = 1;
  const std::int64_t gop = kGopBudgetBytes / pictureBytes;
  if (gop < kSmallestGop) return kGopForHugePictures;
  return gop > kLargestGop ? kLargestGop : static_cast<int>(gop);
}

void KeepListedPixelFormat(AVCodecContext* context) {
  const AVPixelFormat* formats = context->codec->pix_fmts;
  if (!formats || *formats == AV_PIX_FMT_NONE) return;
  for (const AVPixelFormat* format = formats; *format != AV_PIX_FMT_NONE; ++format) {
    if (*format == context->pix_fmt) return;
  }
  context->pix_fmt = formats[0];
}

void SetupVideo(AVCodecContext* context, AVDictionary** options) {
  context->gop_size = GopSize(context);
  context->framerate = av_inv_q(context->time_base);
  if (context->bit_rate == 0) context->bit_rate = std::int64_t{context->width} * context->height * kDefaultBitsPerPixel;
  SetupByCodec(context, options);
  KeepListedPixelFormat(context);
  context->framerate = FindNearestFrameRate(context->codec, context->framerate);
  context->time_base = av_inv_q(context->framerate);
}

void KeepListedAudioValues(AVCodecContext* context) {
  const AVCodec* encoder = context->codec;
  if (encoder->ch_layouts && encoder->ch_layouts[0].nb_channels) {
    bool listed = false;
    for (const AVChannelLayout* layout = encoder->ch_layouts; layout->nb_channels && !listed; ++layout) {
      listed = av_channel_layout_compare(layout, &context->ch_layout) == 0;
    }
    if (!listed) {
      av_channel_layout_uninit(&context->ch_layout);
      av_channel_layout_copy(&context->ch_layout, &encoder->ch_layouts[0]);
    }
  }
  if (encoder->sample_fmts && encoder->sample_fmts[0] != AV_SAMPLE_FMT_NONE) {
    bool listed = false;
    for (const AVSampleFormat* format = encoder->sample_fmts; *format != AV_SAMPLE_FMT_NONE && !listed; ++format) {
      listed = *format == context->sample_fmt;
    }
    if (!listed) context->sample_fmt = encoder->sample_fmts[0];
  }
  if (encoder->supported_samplerates && encoder->supported_samplerates[0]) {
    bool listed = false;
    for (const int* rate = encoder->supported_samplerates; *rate && !listed; ++rate) listed = *rate == context->sample_rate;
    if (!listed) context->sample_rate = encoder->supported_samplerates[0];
  }
}

void SetupAudio(AVCodecContext* context) {
  if (context->sample_rate < 1) context->sample_rate = kFallbackSampleRate;
  KeepListedAudioValues(context);
  context->sample_rate = PickAtLeast(GetEncoderSampleRates(context->codec), context->sample_rate);
  const int channels = PickAtLeast(GetEncoderChannelCounts(context->codec), context->ch_layout.nb_channels);
  av_channel_layout_uninit(&context->ch_layout);
  av_channel_layout_default(&context->ch_layout, channels);
  if (context->codec_id == AV_CODEC_ID_AMR_NB) {
    context->sample_fmt = AV_SAMPLE_FMT_S16;
    context->sample_rate = kAmrNbSampleRate;
  }
  const std::int64_t uncompressed = std::int64_t{kBitsPerByte} * channels * context->sample_rate *
                                    av_get_bytes_per_sample(context->sample_fmt);
  if (context->bit_rate > uncompressed) context->bit_rate = uncompressed;
  context->time_base = AVRational{1, context->sample_rate};
}

}  // namespace

void MCEnCoderBase::SetupCodecContext(AVCodecContext* context, AVDictionary** options) {
  if (!context || !context->codec) return;
  AVDictionary* local = nullptr;
  AVDictionary** used = options ? options : &local;
  switch (context->codec_type) {
    case AVMEDIA_TYPE_VIDEO:
      SetupVideo(context, used);
      break;
    case AVMEDIA_TYPE_AUDIO:
      SetupAudio(context);
      break;
    case AVMEDIA_TYPE_SUBTITLE:
      SetupSubtitleContext(context);
      break;
    default:
      break;
  }
  av_dict_free(&local);
}

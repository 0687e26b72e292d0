// The video stream of an output: size, frame rate, rate control and the codec's own settings.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/media/codecs/encoder_capabilities.h"
#include "engine/media/codecs/stream_setup.h"
#include "mediaconvert/job/MCConvertJob.h"
#include "mediaconvert/mediafile/MCFFMpegFile.h"
#include "mediaconvert/mediafile/file_message.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

namespace {

constexpr int kQualityQmin = 5;
constexpr int kQualityQmax = 20;
constexpr float kMaxVbvUse = 7995392.0f;
constexpr int kReduceLimit = 65535;
constexpr int kLowestMpegRate = 24;
constexpr int kLowestOtherRate = 15;
constexpr int kMbDecisionRd = 2;
constexpr double kHardwareBitsPerPixel = 1.0 / 5.0;
constexpr double kRadiansPerDegree = M_PI / 180.0;
constexpr AVRational kFallbackRate = {25, 1};

int Even(int length) { return length - length % 2; }

AVRational Inverse(AVRational rate) { return AVRational{rate.den, rate.num}; }

bool Valid(AVRational rate) { return rate.num > 0 && rate.den > 0; }

// Some demuxers give the rate upside down; it is turned to match the stream's real rate.
AVRational InputFrameRate(const AVCodecContext* decoder, const AVStream* stream) {
  AVRational rate = Valid(decoder->framerate) ? decoder->framerate : stream->r_frame_rate;
  if (!Valid(rate)) return kFallbackRate;
  const AVRational real = stream->r_frame_rate;
  if (Valid(real) && (av_cmp_q(rate, AVRational{1, 1}) > 0) != (av_cmp_q(real, AVRational{1, 1}) > 0)) {
    rate = Inverse(rate);
  }
  return rate;
}

void SetRateFields(AVCodecContext* context, std::int64_t rate) {
  context->bit_rate = rate;
  context->bit_rate_tolerance = static_cast<int>(rate);
  context->rc_max_rate = rate;
  context->rc_min_rate = rate;
  context->rc_buffer_size = static_cast<int>(rate);
  context->rc_initial_buffer_occupancy = static_cast<int>(rate);
}

// Reduced time base of at most 1/24, i.e. at least 24 frames per second.
void HoldMpegTimeBase(AVCodecContext* context) {
  AVRational base = context->time_base;
  av_reduce(&base.num, &base.den, base.num, base.den, kReduceLimit);
  if (av_cmp_q(base, AVRational{1, kLowestMpegRate}) > 0) base = AVRational{1, kLowestMpegRate};
  context->time_base = base;
  context->framerate = Inverse(base);
}

void ApplyCodecSettings(AVCodecContext* context, const MCConvertJob& job, AVDictionary** options) {
  switch (context->codec_id) {
    case AV_CODEC_ID_MPEG1VIDEO:
      HoldMpegTimeBase(context);
      context->rc_max_available_vbv_use = kMaxVbvUse;
      if (job.videoBitRateScale == 1.0f) SetRateFields(context, context->width * context->height / 2 * 10);
      context->mb_decision = kMbDecisionRd;
      break;
    case AV_CODEC_ID_MPEG2VIDEO:
      context->max_b_frames = 0;
      context->has_b_frames = 0;
      context->rc_max_available_vbv_use = kMaxVbvUse;
      break;
    case AV_CODEC_ID_MPEG4:
      HoldMpegTimeBase(context);
      break;
    case AV_CODEC_ID_MSMPEG4V3:
      context->mb_decision = kMbDecisionRd;
      break;
    case AV_CODEC_ID_H264:
      context->qcompress = 0.5f;
      if (job.hardwareEncoding) {
        context->flags &= ~AV_CODEC_FLAG_QSCALE;
        context->qmin = -1;
        context->qmax = -1;
        context->bit_rate = static_cast<std::int64_t>(av_q2d(context->framerate) * context->width * context->height *
                                                      kHardwareBitsPerPixel);
        context->max_b_frames = 0;
      }
      break;
    case AV_CODEC_ID_GIF:
      av_dict_set(options, "gifflags", "+transdiff", 0);
      break;
    case AV_CODEC_ID_VP9:
      av_dict_set(options, "preset", "fast", 0);
      break;
    default:
      break;
  }
}

AVPixelFormat ChoosePixelFormat(const AVCodec* encoder) {
  if (!encoder->pix_fmts) return AV_PIX_FMT_YUV420P;
  for (const AVPixelFormat* format = encoder->pix_fmts; *format != AV_PIX_FMT_NONE; ++format) {
    if (*format == AV_PIX_FMT_YUV420P) return AV_PIX_FMT_YUV420P;
  }
  return encoder->pix_fmts[0];
}

}  // namespace

int MCFFMpegFile::CreateVideoStream(MCFFMpegFile* input, MCConvertJob* job, const AVCodec* encoder) {
  if (!input || !input->video_) return 1;
  AVStream* inputStream = input->GetVideoStream();
  if (!encoder || !inputStream || !job || !format_) return 0;
  AVStream* stream = avformat_new_stream(format_, encoder);
  if (!stream) {
    MC_FILE_MESSAGE("Stream create error\n%s %d\n");
    return -1;
  }
  videoIndex_ = stream->index;
  avcodec_free_context(&video_);
  video_ = avcodec_alloc_context3(encoder);
  if (!video_) return AVERROR(ENOMEM);
  const AVCodecContext* decoder = input->video_;

  video_->width = Even(job->outputWidth < 1 ? decoder->width : job->outputWidth);
  video_->height = Even(job->outputHeight < 1 ? decoder->height : job->outputHeight);

  AVRational rate = FindNearestFrameRate(encoder, InputFrameRate(decoder, inputStream));
  if (!std::strcmp(format_->oformat->name, "mxf")) {
    if (av_cmp_q(rate, AVRational{25, 1}) < 0) rate = AVRational{25, 1};
    if (av_cmp_q(rate, AVRational{100, 1}) >= 0) rate = AVRational{50, 1};
  }
  video_->framerate = rate;
  video_->time_base = Inverse(rate);
  video_->codec_id = encoder->id;

  if (job->videoBitRate == 0) {
    video_->qmin = kQualityQmin;
    video_->qmax = kQualityQmax;
    video_->flags |= AV_CODEC_FLAG_QSCALE;
  } else {
    video_->bit_rate = job->videoBitRate < 0 ? decoder->bit_rate : job->videoBitRate;
  }
  video_->chroma_sample_location = decoder->chroma_sample_location;
  video_->pix_fmt = AV_PIX_FMT_YUV420P;

  AVDictionary* options = nullptr;
  av_dict_set(&options, "preset", "fast", 0);
  av_dict_set(&options, "tune", "zerolatency", 0);
  av_dict_set(&options, "threads", "auto", 0);

  const std::string rotate = input->GetRotateTag();
  if (job->outputWidth < 0 && job->outputHeight < 0 && !rotate.empty()) {
    const double angle = std::stoi(rotate) * kRadiansPerDegree;
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    video_->width = static_cast<int>(std::fabs(decoder->width * cosine)) + static_cast<int>(std::fabs(decoder->height * sine));
    video_->height = static_cast<int>(std::fabs(decoder->width * sine)) + static_cast<int>(std::fabs(decoder->height * cosine));
  }
  if (job->videoBitRateScale < 1.0f) ReduceVideoRate(job->videoBitRateScale, *job);
  ApplyCodecSettings(video_, *job, &options);

  video_->pix_fmt = ChoosePixelFormat(encoder);
  if (format_->oformat->flags & AVFMT_GLOBALHEADER) video_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

  const int result = avcodec_open2(video_, encoder, &options);
  av_dict_free(&options);
  if (result < 0) {
    MC_FILE_MESSAGE("can't open videocodectx\n%s %d\n");
    return result;
  }
  CopyEncoderToStream(stream, video_);
  return 0;
}

void MCFFMpegFile::ReduceVideoRate(float qualityFactor, const MCConvertJob& job) {
  if (!video_) return;
  const float cap = static_cast<float>(video_->width) * static_cast<float>(video_->height) *
                    static_cast<float>(av_q2d(video_->framerate)) * qualityFactor;
  if (static_cast<float>(video_->bit_rate) > cap) video_->bit_rate = static_cast<std::int64_t>(cap);
  video_->flags = 0;
  std::int64_t rate = static_cast<std::int64_t>(static_cast<float>(video_->bit_rate) * qualityFactor);
  SetRateFields(video_, rate);

  const bool mpeg = video_->codec_id == AV_CODEC_ID_MPEG1VIDEO || video_->codec_id == AV_CODEC_ID_MPEG2VIDEO;
  const int lowest = mpeg ? kLowestMpegRate : kLowestOtherRate;
  const int n = video_->time_base.num;
  const int d = video_->time_base.den;
  if (n > 0 && d > lowest * n) {
    const int reduced = static_cast<int>((d - lowest * n) * job.frameSlotDivisor + lowest * n);
    rate -= static_cast<std::int64_t>(d - reduced) * rate / d;
    video_->time_base.den = reduced;
    SetRateFields(video_, rate);
  }
  video_->framerate = Inverse(video_->time_base);
}

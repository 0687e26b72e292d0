#include "platform/encoder/VideoEncoder.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

#include <algorithm>

namespace encoder {
namespace {

const AVCodec* FindVideoEncoder(const EncoderConfig& config, const AVOutputFormat* muxer) {
  if (!config.videoEncoderName.empty()) {
    if (const AVCodec* c = avcodec_find_encoder_by_name(config.videoEncoderName.c_str())) return c;
  }
  if (config.videoCodecId > 0) {
    if (const AVCodec* c = avcodec_find_encoder(static_cast<AVCodecID>(config.videoCodecId))) return c;
  }
  return muxer ? avcodec_find_encoder(muxer->video_codec) : nullptr;
}

// The input format when the encoder takes it (no conversion), else its first format.
AVPixelFormat ChoosePixelFormat(const AVCodec* codec, AVPixelFormat input) {
  if (!codec->pix_fmts) return input;
  for (const AVPixelFormat* f = codec->pix_fmts; *f != AV_PIX_FMT_NONE; ++f)
    if (*f == input) return input;
  return codec->pix_fmts[0];
}

void ApplyRateControl(AVCodecContext* ctx, const EncoderConfig& c) {
  const std::string& mode = c.rateControl;
  if (mode == "cqp") {
    // Constant quantiser: encoders with their own "qp" option take it, others a fixed scale.
    if (av_opt_set_int(ctx->priv_data, "qp", c.videoQuality, 0) < 0) {
      ctx->flags |= AV_CODEC_FLAG_QSCALE;
      ctx->global_quality = FF_QP2LAMBDA * c.videoQuality;
    }
  } else if (mode == "cbr") {
    const std::int64_t bps = std::int64_t{c.videoBitrateKbps} * 1000;
    ctx->bit_rate = bps;
    ctx->rc_min_rate = bps;
    ctx->rc_max_rate = bps;
    ctx->rc_buffer_size = static_cast<int>(bps);
  } else if (mode == "abr") {
    ctx->bit_rate = std::int64_t{c.videoBitrateKbps} * 1000;
  } else if (mode == "vbr") {
    if (c.videoQmin > 0) ctx->qmin = c.videoQmin;
    if (c.videoQmax > 0) ctx->qmax = c.videoQmax;
  }
}

FramePtr AllocFrame(AVPixelFormat format, int width, int height) {
  FramePtr f(av_frame_alloc());
  f->format = format;
  f->width = width;
  f->height = height;
  if (av_frame_get_buffer(f.get(), 0) < 0) return nullptr;
  return f;
}

}  // namespace

bool VideoEncoder::Open(const EncoderConfig& config, AVPixelFormat inputFormat, const AVOutputFormat* muxer,
                        std::string* error) {
  const AVCodec* codec = FindVideoEncoder(config, muxer);
  if (!codec) {
    *error = "no video encoder for this format";
    return false;
  }
  inputFormat_ = inputFormat;
  ctx_.reset(avcodec_alloc_context3(codec));
  AVCodecContext* ctx = ctx_.get();
  ctx->width = config.outputWidth > 0 ? config.outputWidth : config.width;
  ctx->height = config.outputHeight > 0 ? config.outputHeight : config.height;
  // Most encoders of 4:2:0 video take even sizes only.
  ctx->width &= ~1;
  ctx->height &= ~1;
  ctx->time_base = AVRational{config.fpsDen, config.fpsNum};
  ctx->framerate = AVRational{config.fpsNum, config.fpsDen};
  ctx->pix_fmt = ChoosePixelFormat(codec, inputFormat);
  if (config.inputBt601) {
    // Untagged HD video is commonly shown as BT.709.
    ctx->colorspace = AVCOL_SPC_SMPTE170M;
    ctx->color_primaries = AVCOL_PRI_SMPTE170M;
    ctx->color_trc = AVCOL_TRC_SMPTE170M;
    ctx->color_range = AVCOL_RANGE_MPEG;
  }
  ctx->gop_size = config.gopSize > 0 ? config.gopSize : 10 * config.fpsNum / std::max(1, config.fpsDen);
  if (config.videoBFrames >= 0) ctx->max_b_frames = config.videoBFrames;
  if (muxer && (muxer->flags & AVFMT_GLOBALHEADER)) ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (std::string(codec->name) == "libx264") {
    av_opt_set(ctx->priv_data, "preset", "veryfast", 0);
    av_opt_set_int(ctx->priv_data, "forced-idr", 1, 0);
  }
  ApplyRateControl(ctx, config);
  if (const int rc = avcodec_open2(ctx, codec, nullptr); rc < 0) {
    *error = "cannot open video encoder " + std::string(codec->name) + ": " + AvErrorText(rc);
    ctx_.reset();
    return false;
  }
  if (config.videoWatermark && !config.videoWatermarkPath.empty() && !watermark_.Load(config.videoWatermarkPath)) {
    *error = "cannot read the video watermark " + config.videoWatermarkPath;
    return false;
  }
  const int sw = config.width, sh = config.height;
  if (watermark_.Loaded()) {
    rgba_ = AllocFrame(AV_PIX_FMT_RGBA, ctx->width, ctx->height);
    toRgba_.reset(sws_getContext(sw, sh, inputFormat, ctx->width, ctx->height, AV_PIX_FMT_RGBA, SWS_BILINEAR,
                                 nullptr, nullptr, nullptr));
    fromRgba_.reset(sws_getContext(ctx->width, ctx->height, AV_PIX_FMT_RGBA, ctx->width, ctx->height, ctx->pix_fmt,
                                   SWS_BILINEAR, nullptr, nullptr, nullptr));
    converted_ = AllocFrame(ctx->pix_fmt, ctx->width, ctx->height);
    if (!rgba_ || !toRgba_ || !fromRgba_ || !converted_) {
      *error = "cannot set up the video watermark";
      return false;
    }
  } else if (sw != ctx->width || sh != ctx->height || inputFormat != ctx->pix_fmt) {
    toEncoder_.reset(sws_getContext(sw, sh, inputFormat, ctx->width, ctx->height, ctx->pix_fmt, SWS_BILINEAR, nullptr,
                                    nullptr, nullptr));
    converted_ = AllocFrame(ctx->pix_fmt, ctx->width, ctx->height);
    if (!toEncoder_ || !converted_) {
      *error = "cannot convert frames for the video encoder";
      return false;
    }
  }
  return true;
}

AVFrame* VideoEncoder::Convert(AVFrame* frame) {
  if (!converted_) return frame;
  if (av_frame_make_writable(converted_.get()) < 0) return nullptr;
  if (watermark_.Loaded()) {
    av_frame_make_writable(rgba_.get());
    sws_scale(toRgba_.get(), frame->data, frame->linesize, 0, frame->height, rgba_->data, rgba_->linesize);
    watermark_.Draw(rgba_.get());
    sws_scale(fromRgba_.get(), rgba_->data, rgba_->linesize, 0, rgba_->height, converted_->data,
              converted_->linesize);
  } else {
    sws_scale(toEncoder_.get(), frame->data, frame->linesize, 0, frame->height, converted_->data,
              converted_->linesize);
  }
  converted_->pts = frame->pts;
  return converted_.get();
}

bool VideoEncoder::Encode(AVFrame* frame, bool forceKeyFrame, std::vector<PacketPtr>& out, std::string* error) {
  AVFrame* input = Convert(frame);
  if (!input) {
    *error = "out of memory converting a frame";
    return false;
  }
  input->pict_type = forceKeyFrame ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
  if (const int rc = avcodec_send_frame(ctx_.get(), input); rc < 0) {
    *error = "video encoding failed: " + AvErrorText(rc);
    return false;
  }
  return ReceivePackets(ctx_.get(), out, error);
}

bool VideoEncoder::Flush(std::vector<PacketPtr>& out, std::string* error) {
  return DrainEncoder(ctx_.get(), out, error);
}

}  // namespace encoder

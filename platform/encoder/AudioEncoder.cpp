#include "platform/encoder/AudioEncoder.h"

#include <algorithm>

extern "C" {
#include <libavformat/avformat.h>
}

namespace encoder {
namespace {

constexpr int kDefaultFrameSize = 1024;

const AVCodec* FindAudioEncoder(const EncoderConfig& config, const AVOutputFormat* muxer) {
  if (config.audioCodecId > 0) {
    if (const AVCodec* c = avcodec_find_encoder(static_cast<AVCodecID>(config.audioCodecId))) return c;
  }
  return muxer ? avcodec_find_encoder(muxer->audio_codec) : nullptr;
}

AVSampleFormat ChooseSampleFormat(const AVCodec* codec) {
  if (!codec->sample_fmts) return AV_SAMPLE_FMT_FLTP;
  for (const AVSampleFormat* f = codec->sample_fmts; *f != AV_SAMPLE_FMT_NONE; ++f)
    if (*f == AV_SAMPLE_FMT_FLTP) return *f;
  return codec->sample_fmts[0];
}

// The wanted rate when the encoder takes it, else the supported rate nearest to it.
int ChooseSampleRate(const AVCodec* codec, int wanted) {
  if (!codec->supported_samplerates) return wanted;
  int best = codec->supported_samplerates[0];
  for (const int* r = codec->supported_samplerates; *r; ++r)
    if (std::abs(*r - wanted) < std::abs(best - wanted)) best = *r;
  return best;
}

}  // namespace

AudioEncoder::~AudioEncoder() {
  if (fifo_) av_audio_fifo_free(fifo_);
}

bool AudioEncoder::Open(const EncoderConfig& config, const AVOutputFormat* muxer, std::string* error) {
  const AVCodec* codec = FindAudioEncoder(config, muxer);
  if (!codec) {
    *error = "no audio encoder for this format";
    return false;
  }
  ctx_.reset(avcodec_alloc_context3(codec));
  AVCodecContext* ctx = ctx_.get();
  const int channels = config.audioChannels > 0 ? config.audioChannels : config.inputChannels;
  av_channel_layout_default(&ctx->ch_layout, channels);
  ctx->sample_rate = ChooseSampleRate(codec, config.audioSampleRate > 0 ? config.audioSampleRate : config.inputSampleRate);
  ctx->sample_fmt = ChooseSampleFormat(codec);
  ctx->time_base = AVRational{1, ctx->sample_rate};
  if (config.audioBitrateKbps > 0) ctx->bit_rate = std::int64_t{config.audioBitrateKbps} * 1000;
  if (codec->id == AV_CODEC_ID_FLAC) ctx->compression_level = config.audioCompressionLevel;
  if (config.audioGlobalQuality > 0 && codec->id == AV_CODEC_ID_VORBIS) {
    ctx->flags |= AV_CODEC_FLAG_QSCALE;
    ctx->global_quality = config.audioGlobalQuality;
  }
  if (muxer && (muxer->flags & AVFMT_GLOBALHEADER)) ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (const int rc = avcodec_open2(ctx, codec, nullptr); rc < 0) {
    *error = "cannot open audio encoder " + std::string(codec->name) + ": " + AvErrorText(rc);
    ctx_.reset();
    return false;
  }
  frameSize_ = (codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) || ctx->frame_size <= 0 ? kDefaultFrameSize
                                                                                                  : ctx->frame_size;
  inputChannels_ = config.inputChannels;
  AVChannelLayout inLayout;
  av_channel_layout_default(&inLayout, config.inputChannels);
  SwrContext* swr = nullptr;
  if (swr_alloc_set_opts2(&swr, &ctx->ch_layout, ctx->sample_fmt, ctx->sample_rate, &inLayout, AV_SAMPLE_FMT_FLTP,
                          config.inputSampleRate, 0, nullptr) < 0 ||
      swr_init(swr) < 0) {
    swr_free(&swr);
    *error = "cannot convert sound for the audio encoder";
    return false;
  }
  swr_.reset(swr);
  fifo_ = av_audio_fifo_alloc(ctx->sample_fmt, channels, frameSize_ * 4);
  if (config.audioWatermark && !config.audioWatermarkPath.empty() &&
      !watermark_.Load(config.audioWatermarkPath, config.inputSampleRate, config.inputChannels)) {
    *error = "cannot read the audio watermark " + config.audioWatermarkPath;
    return false;
  }
  return true;
}

bool AudioEncoder::Encode(const float* const* planes, int frames, std::vector<PacketPtr>& out, std::string* error) {
  const float* const* source = planes;
  std::vector<const float*> mixed;
  if (watermark_.Loaded()) {
    mixBuffer_.resize(inputChannels_);
    std::vector<float*> targets(inputChannels_);
    for (int c = 0; c < inputChannels_; ++c) {
      mixBuffer_[c].assign(planes[c], planes[c] + frames);
      targets[c] = mixBuffer_[c].data();
    }
    watermark_.Mix(targets.data(), inputChannels_, frames, inputSamples_);
    mixed.assign(targets.begin(), targets.end());
    source = mixed.data();
  }
  inputSamples_ += frames;
  const int room = swr_get_out_samples(swr_.get(), frames);
  FramePtr converted(av_frame_alloc());
  converted->format = ctx_->sample_fmt;
  converted->nb_samples = std::max(room, 1);
  av_channel_layout_copy(&converted->ch_layout, &ctx_->ch_layout);
  if (av_frame_get_buffer(converted.get(), 0) < 0) {
    *error = "out of memory converting sound";
    return false;
  }
  const int got = swr_convert(swr_.get(), converted->extended_data, room, reinterpret_cast<const uint8_t**>(
                                                                                  const_cast<const float**>(source)),
                              frames);
  if (got < 0) {
    *error = "sound conversion failed: " + AvErrorText(got);
    return false;
  }
  av_audio_fifo_write(fifo_, reinterpret_cast<void**>(converted->extended_data), got);
  return EncodeFifo(false, out, error);
}

bool AudioEncoder::EncodeFifo(bool drainAll, std::vector<PacketPtr>& out, std::string* error) {
  while (av_audio_fifo_size(fifo_) >= frameSize_ || (drainAll && av_audio_fifo_size(fifo_) > 0)) {
    const int count = std::min(frameSize_, av_audio_fifo_size(fifo_));
    FramePtr frame(av_frame_alloc());
    frame->format = ctx_->sample_fmt;
    // A last short frame is padded with silence for encoders that need whole frames.
    const bool padded = count < frameSize_ && !(ctx_->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME) &&
                        !(ctx_->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE);
    frame->nb_samples = padded ? frameSize_ : count;
    frame->sample_rate = ctx_->sample_rate;
    av_channel_layout_copy(&frame->ch_layout, &ctx_->ch_layout);
    if (av_frame_get_buffer(frame.get(), 0) < 0) {
      *error = "out of memory encoding sound";
      return false;
    }
    if (padded)
      av_samples_set_silence(frame->extended_data, 0, frame->nb_samples, frame->ch_layout.nb_channels,
                             ctx_->sample_fmt);
    av_audio_fifo_read(fifo_, reinterpret_cast<void**>(frame->extended_data), count);
    frame->pts = nextPts_;
    nextPts_ += frame->nb_samples;
    if (const int rc = avcodec_send_frame(ctx_.get(), frame.get()); rc < 0) {
      *error = "audio encoding failed: " + AvErrorText(rc);
      return false;
    }
    if (!ReceivePackets(ctx_.get(), out, error)) return false;
  }
  return true;
}

bool AudioEncoder::Flush(std::vector<PacketPtr>& out, std::string* error) {
  return EncodeFifo(true, out, error) && DrainEncoder(ctx_.get(), out, error);
}

}  // namespace encoder

#include "mediaconvert/legacy/MCAudioTranscoder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include "mediaconvert/legacy/MCTranscodeBuffers.h"
#include "mediaconvert/legacy/legacy_message.h"
#include "mediaconvert/mediafile/MCFFMpegFile.h"

namespace {

constexpr int kConversionOverload = -2;

bool IsFlowCode(int code) { return code == AVERROR(EAGAIN) || code == AVERROR_EOF; }

struct FrameFree {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

}  // namespace

MCAudioTranscoder::~MCAudioTranscoder() {
  swr_free(&resampler_);
  if (fifo_) av_audio_fifo_free(fifo_);
}

void MCAudioTranscoder::SetFiles(MCFFMpegFile* input, MCFFMpegFile* output) {
  input_ = input;
  output_ = output;
  inputSamples_ = 0;
}

int MCAudioTranscoder::InitResampler() {
  const AVCodecContext* decoder = input_ ? input_->AudioContext() : nullptr;
  const AVCodecContext* encoder = output_ ? output_->AudioContext() : nullptr;
  if (!decoder || !encoder) return AVERROR(EINVAL);
  swr_free(&resampler_);
  AVChannelLayout in{};
  AVChannelLayout out{};
  av_channel_layout_default(&in, decoder->ch_layout.nb_channels);
  av_channel_layout_default(&out, encoder->ch_layout.nb_channels);
  int result = swr_alloc_set_opts2(&resampler_, &out, encoder->sample_fmt, encoder->sample_rate, &in,
                                   decoder->sample_fmt, decoder->sample_rate, 0, nullptr);
  av_channel_layout_uninit(&in);
  av_channel_layout_uninit(&out);
  if (result < 0 || !resampler_) {
    std::fprintf(stderr, "Could not allocate resample context\n");
    swr_free(&resampler_);
    return AVERROR(ENOMEM);
  }
  result = swr_init(resampler_);
  if (result < 0) {
    std::fprintf(stderr, "Could not open resample context\n");
    swr_free(&resampler_);
  }
  return result;
}

int MCAudioTranscoder::InitFifo() {
  if (fifo_) return 0;
  const AVCodecContext* encoder = output_ ? output_->AudioContext() : nullptr;
  if (!encoder) return AVERROR(EINVAL);
  fifo_ = av_audio_fifo_alloc(encoder->sample_fmt, encoder->ch_layout.nb_channels, 1);
  if (!fifo_) {
    std::fprintf(stderr, "Could not allocate FIFO\n");
    return AVERROR(ENOMEM);
  }
  return 0;
}

int MCAudioTranscoder::InitConvertedSamples() {
  if (buffers_.convertedSamples) return 0;
  const AVCodecContext* encoder = output_ ? output_->AudioContext() : nullptr;
  if (!encoder) return AVERROR(EINVAL);
  const int channels = encoder->ch_layout.nb_channels;
  buffers_.convertedSamples = static_cast<std::uint8_t**>(std::calloc(channels, sizeof(std::uint8_t*)));
  if (!buffers_.convertedSamples) {
    std::fprintf(stderr, "Could not allocate converted input sample pointers\n");
    return AVERROR(ENOMEM);
  }
  const int result =
      av_samples_alloc(buffers_.convertedSamples, nullptr, channels, kMaxConvertedSamples, encoder->sample_fmt, 0);
  if (result < 0) {
    LegacyCodeMessage("Could not allocate converted input samples (error '%s')\n", result);
    std::free(buffers_.convertedSamples);
    buffers_.convertedSamples = nullptr;
  }
  return result < 0 ? result : 0;
}

int MCAudioTranscoder::InitInputFrame() {
  if (buffers_.decodedFrame) return 0;
  buffers_.decodedFrame = av_frame_alloc();
  if (!buffers_.decodedFrame) {
    std::fprintf(stderr, "Could not allocate input frame\n");
    return AVERROR(ENOMEM);
  }
  return 0;
}

int MCAudioTranscoder::DecodePacket(AVPacket* packet, bool send, bool* gotFrame) {
  *gotFrame = false;
  AVCodecContext* decoder = input_ ? input_->AudioContext() : nullptr;
  if (!decoder) return AVERROR(EINVAL);
  if (InitInputFrame() < 0) return AVERROR(ENOMEM);
  if ((packet && packet->size > 0) || send) {
    const int sent = avcodec_send_packet(decoder, packet && packet->size > 0 ? packet : nullptr);
    if (sent == AVERROR_INVALIDDATA || sent == AVERROR(EAGAIN)) return 0;
    if (sent < 0 && sent != AVERROR_EOF) {
      MC_LEGACY_MESSAGE("error send audio packet\n%s %d\n");
      return sent;
    }
  }
  av_frame_unref(buffers_.decodedFrame);
  const int received = avcodec_receive_frame(decoder, buffers_.decodedFrame);
  if (received == AVERROR(EAGAIN)) return 0;
  if (received == AVERROR_EOF) return AVERROR_EOF;
  if (received < 0) {
    MC_LEGACY_MESSAGE("decode audio error\n%s %d\n");
    return received;
  }
  *gotFrame = true;
  return 0;
}

int MCAudioTranscoder::ConvertSamples(const std::uint8_t** input, int inputCount, int outputCount) {
  if (outputCount > kMaxConvertedSamples) {
    MC_LEGACY_MESSAGE("frame_size overload that member\n%s %d\n");
    return kConversionOverload;
  }
  // The planes take everything the resampler has, so nothing piles up inside it.
  const int converted = swr_convert(resampler_, buffers_.convertedSamples, kMaxConvertedSamples, input, inputCount);
  if (converted < 0) LegacyCodeMessage("Could not convert input samples (error '%s')\n", converted);
  return converted;
}

int MCAudioTranscoder::AddToFifo(std::uint8_t** planes, int count) {
  if (count <= 0) return 0;
  const int result = av_audio_fifo_realloc(fifo_, av_audio_fifo_size(fifo_) + count);
  if (result < 0) {
    std::fprintf(stderr, "Could not reallocate FIFO\n");
    return result;
  }
  if (av_audio_fifo_write(fifo_, reinterpret_cast<void**>(planes), count) < count) {
    std::fprintf(stderr, "Could not write data to FIFO\n");
    return AVERROR_EXIT;
  }
  return 0;
}

int MCAudioTranscoder::EncodeFromFifo(AVPacket* packet, std::int64_t* nextPts, bool* dataPresent) {
  *dataPresent = false;
  AVCodecContext* encoder = output_ ? output_->AudioContext() : nullptr;
  if (!encoder) return AVERROR_EXIT;
  const int count = std::min(FrameSize(), av_audio_fifo_size(fifo_));
  std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
  if (!frame) {
    std::fprintf(stderr, "Could not allocate output frame\n");
    return AVERROR(ENOMEM);
  }
  frame->nb_samples = count;
  av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout);
  frame->format = encoder->sample_fmt;
  frame->sample_rate = encoder->sample_rate;
  int result = av_frame_get_buffer(frame.get(), 0);
  if (result < 0) {
    LegacyCodeMessage("Could not allocate output frame samples (error '%s')\n", result);
    return result;
  }
  if (av_audio_fifo_read(fifo_, reinterpret_cast<void**>(frame->data), count) < count) {
    std::fprintf(stderr, "Could not read data from FIFO\n");
    return AVERROR_EXIT;
  }
  frame->pts = *nextPts;
  *nextPts += count;
  result = avcodec_send_frame(encoder, frame.get());
  if (IsFlowCode(result)) return 0;
  if (result < 0) {
    LegacyCodeMessage("Could not send packet for encoding (error '%s')\n", result);
    return result;
  }
  return WriteEncoded(packet, dataPresent);
}

// Every packet the encoder has ready goes out, rescaled to the output stream.
int MCAudioTranscoder::WriteEncoded(AVPacket* packet, bool* dataPresent) {
  AVCodecContext* encoder = output_->AudioContext();
  const AVStream* stream = output_->GetAudioStream();
  for (;;) {
    const int result = avcodec_receive_packet(encoder, packet);
    if (IsFlowCode(result)) return 0;
    if (result < 0) {
      LegacyCodeMessage("Could not encode frame (error '%s')\n", result);
      return result;
    }
    av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
    packet->stream_index = stream->index;
    *dataPresent = true;
    if (!output_->WritePacket(packet)) return AVERROR(EIO);
  }
}

int MCAudioTranscoder::AddSilence(std::int64_t count) {
  const AVCodecContext* encoder = output_->AudioContext();
  while (count > 0) {
    const int chunk = static_cast<int>(std::min<std::int64_t>(count, kMaxConvertedSamples));
    av_samples_set_silence(buffers_.convertedSamples, 0, chunk, encoder->ch_layout.nb_channels, encoder->sample_fmt);
    const int result = AddToFifo(buffers_.convertedSamples, chunk);
    if (result < 0) return result;
    count -= chunk;
  }
  return 0;
}

int MCAudioTranscoder::WriteSilence(std::int64_t* position, std::int64_t end) {
  if (!output_ || !output_->AudioContext() || !fifo_ || !buffers_.convertedSamples) {
    MC_LEGACY_MESSAGE("can't alloc audio frame\n%s %d");
    return AVERROR(EINVAL);
  }
  const std::int64_t reach = *position + av_audio_fifo_size(fifo_);
  if (reach >= end) return 0;
  const int result = AddSilence(end - reach);
  if (result < 0) {
    MC_LEGACY_MESSAGE("can't set frame audio buffer\n%s %d");
    return result;
  }
  return WriteWholeFrames(position);
}

int MCAudioTranscoder::FlushEncoder() {
  AVCodecContext* encoder = output_ ? output_->AudioContext() : nullptr;
  if (!encoder) return 0;
  const int sent = avcodec_send_frame(encoder, nullptr);
  if (sent < 0 && sent != AVERROR_EOF) {
    MC_LEGACY_MESSAGE("error send audio packet\n%s %d\n");
    return sent;
  }
  bool dataPresent = false;
  const int result = WriteEncoded(buffers_.outputPacket, &dataPresent);
  if (result < 0) MC_LEGACY_MESSAGE("decode audio error\n%s %d\n");
  return result;
}

int MCAudioTranscoder::ConvertFrame(const AVFrame* frame, std::int64_t* nextPts) {
  const AVCodecContext* decoder = input_->AudioContext();
  const AVCodecContext* encoder = output_->AudioContext();
  const AVRational in{1, decoder->sample_rate};
  const AVRational out{1, encoder->sample_rate};
  const std::int64_t first = av_rescale_q(inputSamples_, in, out);
  inputSamples_ += frame->nb_samples;
  const std::int64_t last = av_rescale_q(inputSamples_, in, out);
  const int converted = ConvertSamples(const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples,
                                       static_cast<int>(std::min<std::int64_t>(last - first, INT32_MAX)));
  if (converted < 0) return converted;
  const int result = AddToFifo(buffers_.convertedSamples, converted);
  return result < 0 ? result : WriteWholeFrames(nextPts);
}

int MCAudioTranscoder::DrainResampler(std::int64_t* nextPts) {
  if (!resampler_) return 0;
  const int converted = swr_convert(resampler_, buffers_.convertedSamples, kMaxConvertedSamples, nullptr, 0);
  if (converted < 0) return converted;
  const int result = AddToFifo(buffers_.convertedSamples, converted);
  return result < 0 ? result : WriteWholeFrames(nextPts);
}

int MCAudioTranscoder::FinishFifo(std::int64_t* nextPts) {
  if (!fifo_ || !output_ || !output_->AudioContext()) return 0;
  const std::int64_t left = av_audio_fifo_size(fifo_);
  if (left == 0) return 0;
  // An encoder that takes only whole frames gets its last one filled up with silence.
  const int capabilities = output_->AudioContext()->codec->capabilities;
  if (!(capabilities & (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE)) && left % FrameSize()) {
    const int result = AddSilence(FrameSize() - left % FrameSize());
    if (result < 0) return result;
  }
  bool dataPresent = false;
  while (av_audio_fifo_size(fifo_) > 0) {
    const int result = EncodeFromFifo(buffers_.outputPacket, nextPts, &dataPresent);
    if (result < 0) return result;
  }
  return 0;
}

int MCAudioTranscoder::WriteWholeFrames(std::int64_t* nextPts) {
  bool dataPresent = false;
  while (av_audio_fifo_size(fifo_) >= FrameSize()) {
    const int result = EncodeFromFifo(buffers_.outputPacket, nextPts, &dataPresent);
    if (result < 0) return result;
  }
  return 0;
}

std::int64_t MCAudioTranscoder::Buffered() const { return fifo_ ? av_audio_fifo_size(fifo_) : 0; }

int MCAudioTranscoder::FrameSize() const {
  const AVCodecContext* encoder = output_ ? output_->AudioContext() : nullptr;
  return encoder && encoder->frame_size > 0 ? encoder->frame_size : kDefaultAudioFrameSize;
}

int MCAudioTranscoder::SampleRate() const {
  const AVCodecContext* encoder = output_ ? output_->AudioContext() : nullptr;
  return encoder ? encoder->sample_rate : 0;
}

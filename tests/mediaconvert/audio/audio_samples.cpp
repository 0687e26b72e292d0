#include "tests/mediaconvert/audio/audio_samples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>

extern "C" {
#include <libavutil/error.h>
}

#include "mediaconvert/audio/MCAudioConvertBase.h"

namespace {

FramePtr AllocFrame(int rate, AVSampleFormat format, int channels, int samples, std::int64_t pts) {
  FramePtr frame(av_frame_alloc());
  frame->format = format;
  frame->sample_rate = rate;
  frame->nb_samples = samples;
  frame->pts = pts;
  av_channel_layout_default(&frame->ch_layout, channels);
  EXPECT_EQ(av_frame_get_buffer(frame.get(), 0), 0);
  return frame;
}

void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

FramePtr MakeSineFrame(int rate, AVSampleFormat format, int channels, int samples, std::int64_t first,
                       std::int64_t pts, double level) {
  FramePtr frame = AllocFrame(rate, format, channels, samples, pts);
  for (int i = 0; i < samples; ++i) {
    // A quarter-period phase, so no frame starts on a zero sample.
    const double value = level * std::sin(2 * std::numbers::pi * 440 * double(first + i) / rate + std::numbers::pi / 2);
    for (int c = 0; c < channels; ++c) {
      if (format == AV_SAMPLE_FMT_FLTP)
        reinterpret_cast<float*>(frame->extended_data[c])[i] = static_cast<float>(value);
      else
        reinterpret_cast<std::int16_t*>(frame->data[0])[i * channels + c] = static_cast<std::int16_t>(value * 32767);
    }
  }
  return frame;
}

FramePtr MakeConstantFrame(int rate, int channels, int samples, std::int64_t pts, std::int16_t value) {
  FramePtr frame = AllocFrame(rate, AV_SAMPLE_FMT_S16, channels, samples, pts);
  auto* data = reinterpret_cast<std::int16_t*>(frame->data[0]);
  for (int i = 0; i < samples * channels; ++i) data[i] = value;
  return frame;
}

CodecContextPtr MakeSoundContext(int rate, AVSampleFormat format, int channels, int frameSize) {
  CodecContextPtr context(avcodec_alloc_context3(nullptr));
  context->sample_rate = rate;
  context->sample_fmt = format;
  context->frame_size = frameSize;
  av_channel_layout_default(&context->ch_layout, channels);
  return context;
}

CodecContextPtr OpenAacEncoder(int rate, int channels) {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
  EXPECT_NE(codec, nullptr);
  CodecContextPtr context(avcodec_alloc_context3(codec));
  context->sample_rate = rate;
  context->sample_fmt = AV_SAMPLE_FMT_FLTP;
  context->time_base = AVRational{1, rate};
  av_channel_layout_default(&context->ch_layout, channels);
  EXPECT_EQ(avcodec_open2(context.get(), codec, nullptr), 0);
  return context;
}

void WriteMonoWav(const std::string& path, int rate, const std::vector<std::int16_t>& samples) {
  std::ofstream out(path, std::ios::binary);
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  PutLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);  // PCM
  PutLittleEndian(out, 1, 2);  // mono
  PutLittleEndian(out, static_cast<std::uint32_t>(rate), 4);
  PutLittleEndian(out, static_cast<std::uint32_t>(rate * 2), 4);
  PutLittleEndian(out, 2, 2);
  PutLittleEndian(out, 16, 2);
  out.write("data", 4);
  PutLittleEndian(out, dataBytes, 4);
  for (std::int16_t sample : samples) PutLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
}

std::vector<double> FirstChannel(const std::vector<FramePtr>& frames) {
  std::vector<double> samples;
  for (const FramePtr& frame : frames) {
    const int channels = frame->ch_layout.nb_channels;
    for (int i = 0; i < frame->nb_samples; ++i) {
      if (frame->format == AV_SAMPLE_FMT_FLTP)
        samples.push_back(reinterpret_cast<const float*>(frame->extended_data[0])[i]);
      else
        samples.push_back(reinterpret_cast<const std::int16_t*>(frame->data[0])[i * channels]);
    }
  }
  return samples;
}

std::vector<FramePtr> TakeFrames(MCAudioConvertBase& converter, bool endOfInput) {
  std::vector<FramePtr> frames;
  for (;;) {
    FramePtr frame(av_frame_alloc());
    const int result = converter.GetFrameConvert(frame.get());
    if (result == AVERROR(EAGAIN) && endOfInput && converter.error.code != AVERROR_EOF) {
      converter.error.code = AVERROR_EOF;
      continue;
    }
    if (result < 0) {
      EXPECT_EQ(result, AVERROR(EAGAIN));
      break;
    }
    frames.push_back(std::move(frame));
    if (converter.error.code == AVERROR_EOF) break;  // the last, shorter frame
  }
  return frames;
}

int TotalSamples(const std::vector<FramePtr>& frames) {
  int total = 0;
  for (const FramePtr& frame : frames) total += frame->nb_samples;
  return total;
}

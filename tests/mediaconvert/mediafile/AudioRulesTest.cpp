#include <gtest/gtest.h>

#include <memory>

#include "mediaconvert/mediafile/MCFFMpegFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

struct OutputFree {
  void operator()(AVFormatContext* context) const { avformat_free_context(context); }
};
struct ContextFree {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};

struct Adjusted {
  int sampleRate;
  std::int64_t bitRate;
  int channels;
};

// The settings an encoder of `file`'s default audio codec ends up with.
Adjusted Adjust(const char* file, int sampleRate, std::int64_t bitRate, int channels = 2) {
  AVFormatContext* raw = nullptr;
  EXPECT_GE(avformat_alloc_output_context2(&raw, nullptr, nullptr, file), 0);
  std::unique_ptr<AVFormatContext, OutputFree> output(raw);
  const AVCodec* encoder = avcodec_find_encoder(output->oformat->audio_codec);
  EXPECT_NE(encoder, nullptr);
  std::unique_ptr<AVCodecContext, ContextFree> context(avcodec_alloc_context3(encoder));
  context->sample_rate = sampleRate;
  context->bit_rate = bitRate;
  context->sample_fmt = encoder->sample_fmts ? encoder->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
  av_channel_layout_default(&context->ch_layout, channels);
  MCFFMpegFile::AdjustAudioEncoder(encoder, context.get(), output.get());
  return {context->sample_rate, context->bit_rate, context->ch_layout.nb_channels};
}

TEST(MediaFileAudioRules, RatesFollowCodecAndContainer) {
  struct Case {
    const char* file;
    int sampleRate;
    std::int64_t bitRate;
    int channels;
    Adjusted expected;
  };
  const Case cases[] = {
      // The MPEG-2 list is read first, so 128 kbit/s takes the low sample rates.
      {"a.mp2", 48000, 128000, 2, {24000, 128000, 2}},
      {"a.mp2", 48000, 192000, 2, {48000, 192000, 2}},
      {"a.mp2", 22050, 192000, 2, {48000, 192000, 2}},
      {"a.mp2", 48000, 100000, 2, {48000, 112000, 2}},
      {"a.mp2", 48000, 500000, 2, {48000, 384000, 2}},
      {"a.mp3", 44100, 48000, 2, {32000, 48000, 2}},
      {"a.mp3", 44100, 24000, 2, {8000, 24000, 2}},
      {"a.mp3", 44100, 64000, 2, {44100, 64000, 2}},
      {"a.mp3", 22050, 128000, 2, {32000, 128000, 2}},
      {"a.ac3", 48000, 32000, 6, {32000, 32000, 4}},
      {"a.flv", 48000, 128000, 2, {44100, 128000, 2}},
      {"a.flv", 22050, 64000, 2, {22050, 64000, 2}},
      {"a.mxf", 44100, 128000, 2, {48000, 128000, 2}},
      // MPEG-1 programs take 48000 Hz at 128 kbit/s, which the MP2 rule then lowers.
      {"a.mpg", 44100, 64000, 2, {24000, 128000, 2}},
      // The encoder lists no layouts and no rates: the values stay.
      {"a.m4a", 48000, 128000, 2, {48000, 128000, 2}},
      {"a.wav", 96000, 0, 1, {96000, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.sampleRate) + " " + std::to_string(c.bitRate));
    const Adjusted adjusted = Adjust(c.file, c.sampleRate, c.bitRate, c.channels);
    EXPECT_EQ(adjusted.sampleRate, c.expected.sampleRate);
    EXPECT_EQ(adjusted.bitRate, c.expected.bitRate);
    EXPECT_EQ(adjusted.channels, c.expected.channels);
  }
}

}  // namespace

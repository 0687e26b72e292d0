#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
}

#include "mediaconvert/audio/MCAudioConvertBase.h"
#include "tests/mediaconvert/audio/audio_samples.h"

namespace {

std::set<std::string> FilterKinds(const MCAudioConvertBase& converter) {
  std::set<std::string> kinds;
  const AVFilterGraph* graph = converter.FilterGraph()->Graph();
  for (unsigned i = 0; i < graph->nb_filters; ++i) kinds.insert(graph->filters[i]->filter->name);
  return kinds;
}

double Peak(const std::vector<double>& samples, std::size_t from, std::size_t to) {
  double peak = 0;
  for (std::size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::abs(samples[i]));
  return peak;
}

TEST(AudioConvert, ConvertsRateLayoutAndFormatIntoEncoderSizedFrames) {
  MCAudioConvertBase converter;
  const CodecContextPtr decoder = MakeSoundContext(44100, AV_SAMPLE_FMT_S16, 1);
  const CodecContextPtr encoder = OpenAacEncoder(48000, 2);
  ASSERT_EQ(encoder->frame_size, 1024);
  ASSERT_EQ(converter.InitConvert(decoder.get(), encoder.get(), -1), 0);
  // Format, rate and layout only: no effect stage is built.
  EXPECT_EQ(FilterKinds(converter).count("volume") + FilterKinds(converter).count("atempo") +
                FilterKinds(converter).count("amix"),
            0u);

  std::vector<FramePtr> frames;
  for (int i = 0; i < 88; ++i) {  // 88 × 1000 samples: about 2 s
    FramePtr input = MakeSineFrame(44100, AV_SAMPLE_FMT_S16, 1, 1000, i * 1000, i * 1000);
    ASSERT_EQ(converter.SendFrameConvert(input.get()), 0);
    for (FramePtr& frame : TakeFrames(converter)) frames.push_back(std::move(frame));
  }
  for (FramePtr& frame : TakeFrames(converter, true)) frames.push_back(std::move(frame));

  ASSERT_GT(frames.size(), 2u);
  std::int64_t expectedPts = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const AVFrame& frame = *frames[i];
    EXPECT_EQ(frame.sample_rate, 48000);
    EXPECT_EQ(frame.format, AV_SAMPLE_FMT_FLTP);
    EXPECT_EQ(frame.ch_layout.nb_channels, 2);
    EXPECT_EQ(frame.ch_layout.u.mask, AV_CH_LAYOUT_STEREO);
    if (i + 1 < frames.size()) {
      EXPECT_EQ(frame.nb_samples, 1024) << i;
    }
    EXPECT_EQ(frame.pts, expectedPts) << i;
    expectedPts += frame.nb_samples;
  }
  EXPECT_LT(frames.back()->nb_samples, 1024);
  // 88000 input samples are 95782 at 48 kHz; the resampler keeps a few back.
  EXPECT_LE(TotalSamples(frames), 95782);
  EXPECT_GE(TotalSamples(frames), 95782 - 200);
  // Mono is spread to both sides at -3 dB.
  EXPECT_NEAR(Peak(FirstChannel(frames), 0, 95000), 0.5 * std::sqrt(0.5), 0.02);
}

TEST(AudioConvert, EncoderWithoutFrameSizeGets2048SampleFramesAndAShortLastOne) {
  MCAudioConvertBase converter;
  const CodecContextPtr decoder = MakeSoundContext(44100, AV_SAMPLE_FMT_S16, 1);
  const CodecContextPtr encoder = MakeSoundContext(44100, AV_SAMPLE_FMT_S16, 1, 0);
  ASSERT_EQ(converter.InitConvert(decoder.get(), encoder.get(), -1), 0);
  FramePtr input = MakeSineFrame(44100, AV_SAMPLE_FMT_S16, 1, 5000, 0, 0);
  ASSERT_EQ(converter.SendFrameConvert(input.get()), 0);
  const std::vector<FramePtr> frames = TakeFrames(converter, true);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0]->nb_samples, 2048);
  EXPECT_EQ(frames[1]->nb_samples, 2048);
  EXPECT_EQ(frames[2]->nb_samples, 904);
  EXPECT_EQ(frames[2]->pts, 4096);
}

struct HoleCase {
  const char* name;
  std::int64_t secondFramePts;
  int silence;  // samples of silence expected between the two frames
};

TEST(AudioConvert, FillsHolesWithSilenceAndRestampsFramesOnTheRunningCount) {
  const HoleCase cases[] = {
      {"half a second", 1024 + 22050, 22050},
      {"three seconds, pushed a second at a time", 1024 + 3 * 44100, 3 * 44100},
      {"stamped before the count: moved to it", 500, 0},
      {"an hour ahead: a broken stamp, not a pause", 1024 + 3600LL * 44100, 0},
  };
  for (const HoleCase& c : cases) {
    SCOPED_TRACE(c.name);
    MCAudioConvertBase converter;
    const CodecContextPtr context = MakeSoundContext(44100, AV_SAMPLE_FMT_S16, 1);
    ASSERT_EQ(converter.InitConvert(context.get(), context.get(), -1), 0);
    FramePtr first = MakeSineFrame(44100, AV_SAMPLE_FMT_S16, 1, 1024, 0, 0);
    FramePtr second = MakeSineFrame(44100, AV_SAMPLE_FMT_S16, 1, 1024, 0, c.secondFramePts);
    ASSERT_EQ(converter.SendFrameConvert(first.get()), 0);
    ASSERT_EQ(converter.SendFrameConvert(second.get()), 0);
    EXPECT_EQ(second->pts, 1024 + c.silence);
    EXPECT_EQ(converter.NextInputTimestamp(), 2048 + c.silence);

    const std::vector<double> samples = FirstChannel(TakeFrames(converter, true));
    ASSERT_EQ(samples.size(), std::size_t(2048 + c.silence));
    EXPECT_GT(Peak(samples, 0, 1024), 10000);
    EXPECT_EQ(Peak(samples, 1024, 1024 + c.silence), 0);
    EXPECT_GT(std::abs(samples[1024 + c.silence]), 10000);  // the second frame starts at its peak
  }
}

TEST(AudioConvert, AppliesVolumeAndSpeedWhateverTheDecimalSeparator) {
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  const bool commaLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  MCAudioConvertBase converter;
  converter.params.volume = 0.5;
  converter.params.speed = 1.5;
  const CodecContextPtr context = MakeSoundContext(44100, AV_SAMPLE_FMT_S16, 1);
  const int initialised = converter.InitConvert(context.get(), context.get(), -1);
  std::setlocale(LC_NUMERIC, saved.c_str());
  ASSERT_EQ(initialised, 0) << converter.error.errorText;
  if (!commaLocale) std::printf("de_DE.UTF-8 not installed: ran under the C locale\n");

  AVFilterContext* tempo = avfilter_graph_get_filter(converter.FilterGraph()->Graph(), "atempo");
  ASSERT_NE(tempo, nullptr);
  std::uint8_t* text = nullptr;
  ASSERT_GE(av_opt_get(tempo, "tempo", AV_OPT_SEARCH_CHILDREN, &text), 0);
  EXPECT_STREQ(reinterpret_cast<char*>(text), "1.500000");
  av_free(text);

  std::vector<FramePtr> frames;
  for (int i = 0; i < 90; ++i) {  // 90 × 980 samples: 2 s
    FramePtr input = MakeSineFrame(44100, AV_SAMPLE_FMT_S16, 1, 980, i * 980, i * 980, 0.8);
    ASSERT_EQ(converter.SendFrameConvert(input.get()), 0);
    for (FramePtr& frame : TakeFrames(converter)) frames.push_back(std::move(frame));
  }
  // 2 s at 1.5 times the speed last 1.33 s; "atempo" keeps part of its window back.
  EXPECT_LE(TotalSamples(frames), 58800 + 100);
  EXPECT_GE(TotalSamples(frames), 58800 - 4096);
  EXPECT_NEAR(Peak(FirstChannel(frames), 0, 50000), 0.8 * 0.5 * 32767, 800);
}

TEST(AudioConvert, SoundWithABareChannelCountIsTakenInTheDefaultLayout) {
  MCAudioConvertBase converter;
  const CodecContextPtr decoder = MakeSoundContext(16000, AV_SAMPLE_FMT_FLTP, 2);
  av_channel_layout_uninit(&decoder->ch_layout);
  decoder->ch_layout = AVChannelLayout{AV_CHANNEL_ORDER_UNSPEC, 2, {0}, nullptr};
  const CodecContextPtr encoder = MakeSoundContext(16000, AV_SAMPLE_FMT_S16, 2);
  ASSERT_EQ(converter.InitConvert(decoder.get(), encoder.get(), -1), 0) << converter.error.errorText;
  FramePtr input = MakeSineFrame(16000, AV_SAMPLE_FMT_FLTP, 2, 4096, 0, 0);
  input->ch_layout = decoder->ch_layout;
  ASSERT_EQ(converter.SendFrameConvert(input.get()), 0) << converter.error.errorText;
  const std::vector<FramePtr> frames = TakeFrames(converter, true);
  ASSERT_EQ(TotalSamples(frames), 4096);
  EXPECT_EQ(frames[0]->ch_layout.u.mask, AV_CH_LAYOUT_STEREO);
  EXPECT_NEAR(Peak(FirstChannel(frames), 0, 4096), 0.5 * 32767, 2);
}

TEST(AudioConvert, AFurtherInputContinuesTheRunningCountsAndTheSound) {
  MCAudioConvertBase converter;
  const CodecContextPtr first = MakeSoundContext(44100, AV_SAMPLE_FMT_S16, 1);
  const CodecContextPtr second = MakeSoundContext(22050, AV_SAMPLE_FMT_S16, 1);
  const CodecContextPtr encoder = MakeSoundContext(44100, AV_SAMPLE_FMT_S16, 1, 1000);
  ASSERT_EQ(converter.InitConvert(first.get(), encoder.get(), -1), 0);
  FramePtr input = MakeSineFrame(44100, AV_SAMPLE_FMT_S16, 1, 4410, 0, 0);
  ASSERT_EQ(converter.SendFrameConvert(input.get()), 0);
  std::vector<FramePtr> frames = TakeFrames(converter);  // 410 samples stay in the FIFO

  ASSERT_EQ(converter.InitConvert(second.get(), encoder.get(), -1), 0);
  EXPECT_EQ(converter.NextInputTimestamp(), 2205);  // 0.1 s, counted at the new rate
  input = MakeSineFrame(22050, AV_SAMPLE_FMT_S16, 1, 2205, 0, 2205);
  ASSERT_EQ(converter.SendFrameConvert(input.get()), 0);
  for (FramePtr& frame : TakeFrames(converter, true)) frames.push_back(std::move(frame));
  std::int64_t expectedPts = 0;
  for (const FramePtr& frame : frames) {
    EXPECT_EQ(frame->pts, expectedPts);
    expectedPts += frame->nb_samples;
  }
  // 0.2 s in all; the 22050 → 44100 resampler keeps a few samples back.
  EXPECT_LE(TotalSamples(frames), 8820);
  EXPECT_GE(TotalSamples(frames), 8820 - 100);

  ASSERT_EQ(converter.InitConvert(second.get(), encoder.get(), 123), 0);
  EXPECT_EQ(converter.NextInputTimestamp(), 123);
}

TEST(AudioConvert, CopiesTheFirstSampleOfEachPlaneRepeatedly) {
  FramePtr planar = MakeSineFrame(8000, AV_SAMPLE_FMT_FLTP, 2, 4, 0, 0);
  reinterpret_cast<float*>(planar->extended_data[1])[0] = -0.25f;
  float left[3] = {}, right[3] = {};
  std::uint8_t* planes[] = {reinterpret_cast<std::uint8_t*>(left), reinterpret_cast<std::uint8_t*>(right)};
  ASSERT_EQ(MCAudioConvertBase::CopySamples(3, planes, 2, AV_SAMPLE_FMT_FLTP, planar.get()), 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(left[i], 0.5f);
    EXPECT_FLOAT_EQ(right[i], -0.25f);
  }
  FramePtr packed = MakeConstantFrame(8000, 2, 4, 0, 1234);
  std::int16_t interleaved[4] = {};
  std::uint8_t* packedPlanes[] = {reinterpret_cast<std::uint8_t*>(interleaved)};
  ASSERT_EQ(MCAudioConvertBase::CopySamples(2, packedPlanes, 2, AV_SAMPLE_FMT_S16, packed.get()), 0);
  for (std::int16_t sample : interleaved) EXPECT_EQ(sample, 1234);

  EXPECT_EQ(MCAudioConvertBase::CopySamples(1, planes, 1, AV_SAMPLE_FMT_FLTP, planar.get()), AVERROR(EINVAL));
  EXPECT_EQ(MCAudioConvertBase::CopySamples(1, planes, 2, AV_SAMPLE_FMT_S16, planar.get()), AVERROR(EINVAL));
}

TEST(AudioConvert, ConvertingBeforeInitialisingIsRefused) {
  MCAudioConvertBase converter;
  FramePtr input = MakeSineFrame(8000, AV_SAMPLE_FMT_S16, 1, 100, 0, 0);
  FramePtr output(av_frame_alloc());
  EXPECT_EQ(converter.SendFrameConvert(input.get()), AVERROR(EINVAL));
  EXPECT_EQ(converter.error.functionName, "MCAudioConvertBase::SendFrameConvert");
  EXPECT_EQ(converter.GetFrameConvert(output.get()), AVERROR(EINVAL));
  EXPECT_EQ(converter.PullFifoFrame(output.get()), AVERROR(EINVAL));
}

}  // namespace

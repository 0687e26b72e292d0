#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>

#include "engine/media/codecs/encoder_capabilities.h"
#include "tests/engine/media/support/media_programs.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/parseutils.h>
}

namespace {

const std::vector<int> kDefaultRates = {8000, 11025, 16000, 22050, 44100, 48000, 88200, 96000};

// The text after "Supported <what>:" in `ffmpeg -h encoder=<name>`, empty when not listed.
std::string EncoderHelpLine(const std::string& encoder, const std::string& what) {
  std::string help;
  EXPECT_TRUE(RunProgram({"ffmpeg", "-hide_banner", "-h", "encoder=" + encoder}, &help));
  const std::string label = "Supported " + what + ":";
  const auto at = help.find(label);
  if (at == std::string::npos) return {};
  const auto end = help.find('\n', at);
  return help.substr(at + label.size(), end - at - label.size());
}

std::vector<int> ReportedSampleRates(const std::string& encoder) {
  std::istringstream line(EncoderHelpLine(encoder, "sample rates"));
  std::vector<int> rates;
  for (int rate; line >> rate;) rates.push_back(rate);
  std::sort(rates.begin(), rates.end());
  return rates;
}

// Channel counts of the layouts ffmpeg lists ("mono stereo 5.1(side) 2 channels (FC+LFE) …").
std::vector<int> ReportedChannelCounts(const std::string& encoder) {
  const std::string line = EncoderHelpLine(encoder, "channel layouts");
  const std::regex token(R"((\d+) channels \([^)]*\)|(\S+))");
  std::set<int> counts;
  for (auto it = std::sregex_iterator(line.begin(), line.end(), token); it != std::sregex_iterator(); ++it) {
    if ((*it)[1].matched) {
      counts.insert(std::stoi((*it)[1].str()));
      continue;
    }
    AVChannelLayout layout{};
    EXPECT_EQ(av_channel_layout_from_string(&layout, (*it)[2].str().c_str()), 0) << (*it)[2].str();
    if (layout.nb_channels <= 8) counts.insert(layout.nb_channels);
    av_channel_layout_uninit(&layout);
  }
  return {counts.begin(), counts.end()};
}

TEST(EncoderCapabilities, SampleRatesAgreeWithFfmpeg) {
  for (const std::string name : {"aac", "libmp3lame", "libopus", "libvorbis", "flac", "pcm_s16le", "libx264"}) {
    const std::vector<int> reported = ReportedSampleRates(name);
    EXPECT_EQ(GetEncoderSampleRates(name.c_str()), reported.empty() ? kDefaultRates : reported) << name;
  }
}

TEST(EncoderCapabilities, FixedSampleRatesStandForSomeEncoders) {
  const std::pair<const char*, std::vector<int>> cases[] = {
      {"ac3", {32000, 44100, 48000}},
      {"mp2", {16000, 22050, 24000, 32000, 44100, 48000}},
      {"wmav2", {8000, 11025, 16000, 22050, 44100, 48000}},
  };
  for (const auto& [name, rates] : cases) {
    EXPECT_EQ(GetEncoderSampleRates(name), rates) << name;
    const std::vector<int> reported = ReportedSampleRates(name);
    for (int rate : rates) {
      EXPECT_TRUE(reported.empty() || std::count(reported.begin(), reported.end(), rate)) << name << " " << rate;
    }
  }
  EXPECT_TRUE(GetEncoderSampleRates("libopencore_amrnb").empty());  // no such encoder in this FFmpeg
  EXPECT_TRUE(GetEncoderSampleRates(static_cast<const AVCodec*>(nullptr)).empty());
}

TEST(EncoderCapabilities, ChannelCountsAgreeWithFfmpeg) {
  for (const std::string name : {"ac3", "libmp3lame", "mp2", "aac", "libvorbis", "flac"}) {
    const std::vector<int> reported = ReportedChannelCounts(name);
    const std::vector<int> expected = reported.empty() ? std::vector<int>{1, 2} : reported;
    EXPECT_EQ(GetEncoderChannelCounts(name.c_str()), expected) << name;
  }
  EXPECT_EQ(GetEncoderChannelCounts("libopus"), (std::vector<int>{1, 2, 5, 6, 7, 8}));
  EXPECT_TRUE(GetEncoderChannelCounts("nosuch").empty());
}

TEST(EncoderCapabilities, NearestFrameRateFromTheEncodersList) {
  const AVRational list[] = {{24000, 1001}, {25, 1}, {0, 0}};
  AVCodec listed{};
  listed.supported_framerates = list;
  const AVRational onlyPal[] = {{25, 1}, {0, 0}};
  AVCodec pal{};
  pal.supported_framerates = onlyPal;
  const AVRational empty[] = {{0, 0}};
  AVCodec none{};
  none.supported_framerates = empty;
  struct Case {
    const AVCodec* codec;
    AVRational wanted, expected;
  };
  const Case cases[] = {
      {&listed, {24, 1}, {24000, 1001}},  // nearer below than above
      {&listed, {25, 1}, {25, 1}},
      {&listed, {60, 1}, {25, 1}},        // nothing at or above
      {&listed, {1, 1}, {24000, 1001}},   // nothing below
      {&pal, {30, 1}, {25, 1}},
      {&none, {30, 1}, {0, 1}},
      {avcodec_find_encoder_by_name("libx264"), {30, 1}, {30, 1}},  // takes any rate
      {nullptr, {30, 1}, {30, 1}},
  };
  for (const auto& c : cases) {
    const AVRational found = FindNearestFrameRate(c.codec, c.wanted);
    EXPECT_EQ(found.num, c.expected.num) << c.wanted.num << "/" << c.wanted.den;
    EXPECT_EQ(found.den, c.expected.den) << c.wanted.num << "/" << c.wanted.den;
  }
}

TEST(EncoderCapabilities, EveryRateFfmpegListsIsItsOwnNearest) {
  const AVCodec* mpeg1 = avcodec_find_encoder_by_name("mpeg1video");
  ASSERT_NE(mpeg1, nullptr);
  std::istringstream line(EncoderHelpLine("mpeg1video", "framerates"));
  int count = 0;
  for (std::string text; line >> text; ++count) {
    AVRational rate{};
    ASSERT_GE(av_parse_ratio(&rate, text.c_str(), 1000000, 0, nullptr), 0) << text;
    const AVRational found = FindNearestFrameRate(mpeg1, rate);
    EXPECT_EQ(av_cmp_q(found, rate), 0) << text;
  }
  EXPECT_GT(count, 0);
  EXPECT_EQ(av_cmp_q(FindNearestFrameRate(mpeg1, AVRational{29, 1}), AVRational{30000, 1001}), 0);
}

TEST(EncoderCapabilities, GuessedFrameRatesAreTurnedTheStreamsWayUp) {
  struct Case {
    AVRational guessed, own, expected;
  };
  const Case cases[] = {
      {{1000, 1}, {1000, 1}, {30, 1}},  // implausibly fast
      {{1, 25}, {25, 1}, {25, 1}},      // inverted
      {{25, 1}, {25, 1}, {25, 1}},
      {{1, 25}, {1, 25}, {1, 25}},      // both slower than one a second
      {{30000, 1001}, {60, 1}, {30000, 1001}},
      {{25, 1}, {0, 0}, {25, 1}},       // the stream knows no rate: nothing to compare with
      {{0, 1}, {25, 1}, {0, 1}},        // no guess
      {{0, 0}, {0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    AVStream stream{};
    stream.r_frame_rate = c.own;
    const AVRational result = NormalizeFrameRate(&stream, c.guessed);
    EXPECT_EQ(result.num, c.expected.num) << c.guessed.num << "/" << c.guessed.den;
    EXPECT_EQ(result.den, c.expected.den) << c.guessed.num << "/" << c.guessed.den;
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/media/fixers/IFmtBugfixer.h"
#include "engine/media/mediainfo/mediainfo_queries.h"
#include "engine/media/probe/MCFFMpegFilePlus.h"
#include "engine/media/util/mc_text.h"
#include "tests/engine/media/probe/media_samples.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/media/support/media_programs.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

// An input context naming a file, as the demuxer hands it to the fixers.
struct InputContext {
  explicit InputContext(const std::string& path, const char* format = "aac") : context(avformat_alloc_context()) {
    context->url = av_strdup(path.c_str());
    context->iformat = av_find_input_format(format);
    context->duration = 777;
  }
  ~InputContext() { avformat_free_context(context); }
  AVFormatContext* context;
};

// One ADTS frame header (no CRC) of `length` bytes with the sampling-frequency index, then zeros.
std::string AdtsFrame(int frequencyIndex, int length) {
  std::string frame(static_cast<size_t>(std::max(length, 7)), '\0');
  frame[0] = static_cast<char>(0xFF);
  frame[1] = static_cast<char>(0xF1);
  frame[2] = static_cast<char>(0x40 | (frequencyIndex << 2));  // AAC LC
  frame[3] = static_cast<char>(0x80 | ((length >> 11) & 0x03));
  frame[4] = static_cast<char>((length >> 3) & 0xFF);
  frame[5] = static_cast<char>(((length & 0x07) << 5) | 0x1F);
  frame[6] = static_cast<char>(0xFC);
  return frame;
}

TEST(FormatFixers, ExistForAacAndSwfOnly) {
  EXPECT_NE(CreateFmtBugfixer("aac"), nullptr);
  EXPECT_NE(CreateFmtBugfixer("swf"), nullptr);
  EXPECT_EQ(CreateFmtBugfixer("mp3"), nullptr);
  EXPECT_EQ(CreateFmtBugfixer(nullptr), nullptr);
  EXPECT_FALSE(CreateFmtBugfixer("aac")->FixFile(nullptr));
  AVFormatContext* bare = avformat_alloc_context();
  EXPECT_FALSE(CreateFmtBugfixer("aac")->FixFile(bare));  // no input format
  avformat_free_context(bare);
}

TEST(FormatFixers, AdtsDurationCountsFrames) {
  const std::string& file = SamplePath(Sample::kAdts);
  const Json::Value counted = ProbeWithFfprobe(file, {"-count_frames"});
  const long long frames = std::stoll(counted["streams"][0]["nb_read_frames"].asString());
  ASSERT_GT(frames, 100);
  const long long frameMicros = (1024LL * 1000000 + 44100 - 1) / 44100;

  MCFFMpegFilePlus probe;
  const auto info = probe.ProbeMediaFile(file.c_str());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(probe.Demuxer().FormatContext()->duration, frames * frameMicros);
  EXPECT_DOUBLE_EQ(info->duration, static_cast<double>(frames * frameMicros) / 1e6);
  EXPECT_NEAR(info->audio.duration, info->duration, 0.001);
  // FFmpeg's rate sits a fraction above the whole file's rounded-down one, and MediaInfo has none
  // for this format: FFmpeg's stays.
  const Json::Value stream = ProbeWithFfprobe(file)["streams"][0];
  EXPECT_DOUBLE_EQ(info->audio.bitRate, std::stod(stream["bit_rate"].asString()) / 1000);
}

TEST(FormatFixers, AdtsWalkStopsAtDamage) {
  TempFolder folder;
  struct Case {
    const char* name;
    std::string bytes;
    bool fixed;
    long long duration;
  };
  const std::string garbage(1023, 'x');  // puts the first sync word across two read blocks
  const Case cases[] = {
      {"three frames at 48 kHz", AdtsFrame(3, 20) + AdtsFrame(3, 20) + AdtsFrame(3, 9), true, 3 * 21334},
      {"sync word across blocks", garbage + AdtsFrame(4, 30) + AdtsFrame(4, 30), true, 2 * 23220},
      {"frames then junk", AdtsFrame(4, 30) + "junk", true, 23220},
      {"reserved sampling frequency", AdtsFrame(3, 20) + AdtsFrame(13, 20), false, 777},
      {"zero frame length", AdtsFrame(3, 0), false, 777},
      {"no sync word", std::string(5000, 'a'), false, 777},
      {"empty", "", false, 777},
  };
  for (const auto& c : cases) {
    const std::string path = folder.File("case.aac");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    InputContext input(path);
    EXPECT_EQ(CreateFmtBugfixer("aac")->FixFile(input.context), c.fixed) << c.name;
    EXPECT_EQ(input.context->duration, c.duration) << c.name;
  }
}

TEST(FormatFixers, SwfDurationComesFromMediaInfo) {
  const std::string& file = SamplePath(Sample::kSwf);
  const double fromMediaInfo = MediaInfoGetDuration(MCUtf8ToWide(file));
  MCFFMpegFilePlus probe;
  const auto info = probe.ProbeMediaFile(file.c_str());
  ASSERT_NE(info, nullptr);
  if (fromMediaInfo >= 1) {
    EXPECT_EQ(info->duration, std::floor(fromMediaInfo));
  } else {
    // MediaInfo knows nothing either: the file keeps what FFmpeg found, or MediaInfo's 0.
    EXPECT_GE(info->duration, 0);
  }
}

TEST(MediaInfoQueries, AgreeWithFfprobe) {
  const std::string& file = SamplePath(Sample::kMp4H264Aac);
  const Json::Value expected = ProbeWithFfprobe(file);
  const std::wstring path = MCUtf8ToWide(file);
  EXPECT_NEAR(MediaInfoGetDuration(path), std::stod(expected["format"]["duration"].asString()), 0.05);
  EXPECT_EQ(MediaInfoGetDuration(file.c_str()), MediaInfoGetDuration(path));
  for (const auto& stream : expected["streams"]) {
    const double kilobits = std::stod(stream["bit_rate"].asString()) / 1000;
    if (stream["codec_type"].asString() == "audio") {
      EXPECT_NEAR(MediaInfoGetAudioBitRate(path), kilobits, 2.0);
    }
    if (stream["codec_type"].asString() == "video") {
      EXPECT_NEAR(MediaInfoGetVideoBitRate(path), kilobits, 2.0);
    }
  }
  const std::wstring missing = L"/nonexistent/clip.mp4";
  EXPECT_EQ(MediaInfoGetDuration(missing), 0);
  EXPECT_EQ(MediaInfoGetAudioBitRate(missing), 0);
  EXPECT_EQ(MediaInfoGetVideoBitRate(missing), 0);
  EXPECT_EQ(MediaInfoGetDuration(static_cast<const char*>(nullptr)), 0);
}

TEST(MediaInfoQueries, OpenPathsBeyondAscii) {
  TempFolder folder;
  const std::string chinese = folder.File("\xE5\xBD\x95\xE5\xB1\x8F");  // 录屏
  std::filesystem::create_directory(chinese);
  const std::string file = chinese + "/\xE8\xA7\x86\xE9\xA2\x91.mp4";  // 视频.mp4
  std::filesystem::copy_file(SamplePath(Sample::kMp4H264Aac), file);
  EXPECT_NEAR(MediaInfoGetDuration(MCUtf8ToWide(file)), MediaInfoGetDuration(MCUtf8ToWide(SamplePath(Sample::kMp4H264Aac))),
              1e-9);
  EXPECT_GT(MediaInfoGetDuration(file.c_str()), 1.5);
  EXPECT_GT(MediaInfoGetVideoBitRate(MCUtf8ToWide(file)), 0);
}

TEST(MediaInfoQueries, ParsesDurationTexts) {
  const std::pair<std::wstring, double> cases[] = {
      {L"00:01:05.250", 65.25},
      {L"01:00:00.000", 3600},
      {L"10:02:03.5", 36123.5},
      {L"Unable to load MediaInfo.dll", 0},
      {L"", 0},
  };
  for (const auto& [text, seconds] : cases) EXPECT_DOUBLE_EQ(ParseDurationText(text), seconds) << text;

  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
    const double underCommaLocale = ParseDurationText(L"00:01:05.250");
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_DOUBLE_EQ(underCommaLocale, 65.25);
  }
}

}  // namespace

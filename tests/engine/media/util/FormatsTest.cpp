#include <gtest/gtest.h>

#include "engine/media/formats/codec_names.h"
#include "engine/media/formats/container_formats.h"
#include "engine/media/muxer/MCMuxerBase.h"
#include "engine/media/util/MCErrorInfo.h"

extern "C" {
#include <libavcodec/codec_id.h>
#include <libavutil/error.h>
}

namespace {

TEST(MediaFormats, NormalisesContainerNames) {
  const std::pair<const char*, std::string> cases[] = {
      {"M2TS", "mpegts"}, {"ts", "mpegts"}, {"m2t", "mpegts"}, {"MTS", "mpegts"}, {"MP4", "mp4"},
      {"mpeg", "mpg"},    {"WMA", "wmv"},   {"asf", "wmv"},    {"Mkv", "mkv"},   {nullptr, ""},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(NormalizeFormatName(name), expected) << (name ? name : "null");
}

TEST(MediaFormats, AnswersWhichCodecsAContainerHolds) {
  struct Case {
    bool video;
    int codec;
    std::string container;
    bool held;
  };
  const Case cases[] = {
      {true, AV_CODEC_ID_AV1, "webm", true},   {true, AV_CODEC_ID_AV1, "mkv", true},
      {true, AV_CODEC_ID_AV1, "MOV", true},    {true, AV_CODEC_ID_AV1, "mp4", true},
      {true, AV_CODEC_ID_H264, "m2ts", true},  {true, AV_CODEC_ID_VP9, "avi", false},
      {true, AV_CODEC_ID_WMV2, "asf", true},   {true, AV_CODEC_ID_H264, "nosuch", false},
      {false, AV_CODEC_ID_OPUS, "webm", true}, {false, AV_CODEC_ID_AAC, "mp4", true},
      {false, AV_CODEC_ID_OPUS, "mp4", false}, {false, AV_CODEC_ID_WMAV2, "wma", true},
  };
  for (const auto& c : cases) {
    const bool held = c.video ? IsVideoCodecInFormat(c.codec, c.container) : IsAudioCodecInFormat(c.codec, c.container);
    EXPECT_EQ(held, c.held) << c.container << " " << c.codec;
  }
  EXPECT_TRUE(GetFormatVideoCodecs("nosuch").empty());
  EXPECT_EQ(GetFormatVideoCodecs("WEBM"), (std::vector<int>{AV_CODEC_ID_VP9, AV_CODEC_ID_VP8, AV_CODEC_ID_AV1}));
  EXPECT_EQ(GetFormatAudioCodecs("webm"), (std::vector<int>{AV_CODEC_ID_VORBIS, AV_CODEC_ID_OPUS}));
}

TEST(MediaFormats, FindsCodecIdsByName) {
  EXPECT_EQ(GetEncoderIdByName("libx264"), AV_CODEC_ID_H264);
  EXPECT_EQ(GetEncoderIdByName("aac"), AV_CODEC_ID_AAC);
  EXPECT_EQ(GetDecoderIdByName("h264"), AV_CODEC_ID_H264);
  EXPECT_EQ(GetEncoderIdByName("libopencore_amrnb"), 0);  // not in this FFmpeg
  EXPECT_EQ(GetDecoderIdByName("nosuch"), 0);
  EXPECT_EQ(GetEncoderIdByName(nullptr), 0);
}

TEST(MediaFormats, TellsCommonVideoContainers) {
  const std::pair<std::string, bool> cases[] = {
      {"mp4", true}, {"mkv", true},  {"avi", true},  {"flv", true},  {"webm", true},  {"ts", true},
      {"mpg", true}, {"wmv", true},  {"mov", true},  {"mp3", false}, {"wav", false},  {"gif", false},
      {"png", false}, {"nosuch", false}, {"", false},
  };
  for (const auto& [extension, common] : cases) EXPECT_EQ(IsCommonVideoContainer(extension), common) << extension;
}

TEST(MediaMuxer, ChoosesDefaultCodecsByContainer) {
  struct Case {
    const char* file;
    int video;
    int textSubtitle;
  };
  const Case cases[] = {
      {"1.avi", AV_CODEC_ID_H264, 0},         {"1.flv", AV_CODEC_ID_H264, 0},
      {"1.ts", AV_CODEC_ID_H264, 0},          {"1.wtv", AV_CODEC_ID_H264, 0},
      {"1.rm", AV_CODEC_ID_RV20, 0},          {"1.webm", AV_CODEC_ID_VP8, AV_CODEC_ID_WEBVTT},
      {"1.wmv", AV_CODEC_ID_MPEG4, 0},        {"1.mp4", AV_CODEC_ID_H264, AV_CODEC_ID_MOV_TEXT},
      {"1.mov", AV_CODEC_ID_H264, AV_CODEC_ID_MOV_TEXT}, {"1.mkv", AV_CODEC_ID_H264, AV_CODEC_ID_ASS},
  };
  for (const auto& c : cases) {
    MCMuxerBase muxer;
    ASSERT_EQ(muxer.InitOutputFmt(c.file, nullptr), 0) << c.file;
    EXPECT_EQ(muxer.fileName, c.file);
    int video = -1, audio = -1, text = -1, bitmap = -1;
    muxer.GetDefaultCodecIds(video, audio, text, bitmap);
    EXPECT_EQ(video, c.video) << c.file;
    EXPECT_EQ(text, c.textSubtitle) << c.file;
    EXPECT_NE(audio, -1);
  }
}

TEST(MediaMuxer, ReportsFailuresInItsErrorRecord) {
  MCMuxerBase unnamed;
  EXPECT_EQ(unnamed.InitOutputFmt(nullptr, nullptr), AVERROR(EINVAL));
  EXPECT_EQ(unnamed.error.code, AVERROR(EINVAL));
  EXPECT_EQ(unnamed.error.functionName, "MCMuxerBase::InitOutputFmt");
  EXPECT_FALSE(unnamed.error.errorText.empty());

  MCMuxerBase unknown;
  EXPECT_LT(unknown.InitOutputFmt("1.nosuchformat", nullptr), 0);
  EXPECT_EQ(unknown.formatContext, nullptr);
  int video = -1, audio = -1, text = -1, bitmap = -1;
  unknown.GetDefaultCodecIds(video, audio, text, bitmap);
  EXPECT_EQ(video | audio | text | bitmap, 0);
}

TEST(MediaErrorInfo, KeepsCodeTextAndOperation) {
  MCErrorInfo error;
  EXPECT_EQ(error.code, 0);
  error.SetError(AVERROR_EOF, "MCDeMuxerBase::GetStreamPacket");
  EXPECT_EQ(error.code, AVERROR_EOF);
  EXPECT_EQ(error.errorText, "End of file");
  EXPECT_EQ(error.functionName, "MCDeMuxerBase::GetStreamPacket");
  error.SetError(-123456, "X::Y");
  EXPECT_LE(error.errorText.size(), static_cast<size_t>(kMCErrorTextLimit));
  error.ClearTexts();
  EXPECT_TRUE(error.errorText.empty() && error.functionName.empty());

  char buffer[kMCErrorTextLimit];
  MCErrorText(AVERROR(ENOMEM), buffer);
  EXPECT_STREQ(buffer, "Cannot allocate memory");
}

}  // namespace

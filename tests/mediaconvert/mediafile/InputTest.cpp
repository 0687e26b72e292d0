#include <gtest/gtest.h>

#include "engine/media/probe/MCFFMpegFilePlus.h"
#include "engine/media/util/mc_text.h"
#include "mediaconvert/mediafile/MCFFMpegFile.h"
#include "tests/mediaconvert/mediafile/mediafile_samples.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

TEST(MediaFileInput, OpensDecodersAndDescribesTheFileAsTheProbeDoes) {
  MCFFMpegFile file;
  auto info = file.Open(InputPath(Input::kH264Aac48k).c_str(), true, true);
  ASSERT_NE(info, nullptr);
  ASSERT_NE(file.VideoContext(), nullptr);
  ASSERT_NE(file.AudioContext(), nullptr);
  EXPECT_TRUE(avcodec_is_open(file.VideoContext()));
  EXPECT_TRUE(avcodec_is_open(file.AudioContext()));
  EXPECT_EQ(file.AudioContext()->sample_rate, 48000);
  EXPECT_EQ(file.AudioContext()->pkt_timebase.den, 48000);
  EXPECT_EQ(av_q2d(file.VideoContext()->framerate), 25.0);
  EXPECT_FALSE(file.HasSubtitleStream());
  EXPECT_EQ(file.Path(), MCUtf8ToWide(InputPath(Input::kH264Aac48k)));

  MCFFMpegFilePlus probe;
  auto expected = probe.ProbeMediaFile(InputPath(Input::kH264Aac48k).c_str());
  ASSERT_NE(expected, nullptr);
  EXPECT_EQ(info->fileSize, expected->fileSize);
  EXPECT_DOUBLE_EQ(info->duration, expected->duration);
  EXPECT_EQ(info->formatName, expected->formatName);
  EXPECT_EQ(info->video.width, 320);
  EXPECT_EQ(info->video.height, expected->video.height);
  EXPECT_EQ(info->audio.sampleRate, expected->audio.sampleRate);
  EXPECT_EQ(info->audio.channels, 2);
  EXPECT_EQ(info->tags.GetTitle(), L"Demo");
}

TEST(MediaFileInput, OpensOnlyTheDecodersAskedFor) {
  MCFFMpegFile file;
  ASSERT_EQ(file.OpenInput(InputPath(Input::kH264Aac48k).c_str(), false, false), 0);
  EXPECT_EQ(file.AudioContext(), nullptr);
  EXPECT_EQ(file.VideoContext(), nullptr);
  EXPECT_NE(file.GetAudioStream(), nullptr);
  EXPECT_NE(file.GetVideoStream(), nullptr);
  EXPECT_FALSE(file.FlushVideoDecoder());
}

TEST(MediaFileInput, ReadsPacketsAndClosesOnRequest) {
  MCFFMpegFile file;
  ASSERT_EQ(file.OpenInput(InputPath(Input::kH264Aac48k).c_str(), true, true), 0);
  EXPECT_FALSE(file.ReadPacket(nullptr));
  AVPacket* packet = av_packet_alloc();
  EXPECT_TRUE(file.ReadPacket(packet));
  av_packet_free(&packet);
  EXPECT_TRUE(file.FlushVideoDecoder());
  file.CloseInput();
  EXPECT_EQ(file.FormatContext(), nullptr);
  EXPECT_EQ(file.GetVideoStream(), nullptr);
  EXPECT_EQ(file.GetMediaInfo(), nullptr);
}

TEST(MediaFileInput, TakesTheSubtitleStreamWithItsDecoder) {
  MCFFMpegFile file;
  ASSERT_EQ(file.OpenInput(InputPath(Input::kSubtitled).c_str(), true, true), 0);
  ASSERT_TRUE(file.HasSubtitleStream());
  EXPECT_EQ(file.GetSubtitleStream()->codecpar->codec_type, AVMEDIA_TYPE_SUBTITLE);
  EXPECT_TRUE(avcodec_is_open(file.SubtitleContext()));
}

TEST(MediaFileInput, ReadsTheRotationAsTheProbeDoes) {
  MCFFMpegFile plain;
  ASSERT_EQ(plain.OpenInput(InputPath(Input::kH264Aac48k).c_str(), false, false), 0);
  EXPECT_EQ(plain.GetRotateTag(), "");
  MCFFMpegFile rotated;
  auto info = rotated.Open(InputPath(Input::kRotated).c_str(), false, false);
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->video.metadata.count("rotate"));
  EXPECT_EQ(rotated.GetRotateTag(), info->video.metadata.at("rotate"));
  EXPECT_TRUE(rotated.GetRotateTag() == "90" || rotated.GetRotateTag() == "270");
}

TEST(MediaFileInput, BrokenOrMissingFilesFailCleanly) {
  const std::string cases[] = {InputPath(Input::kTruncated), InputPath(Input::kTextFile),
                               OutputPath("does-not-exist.mp4")};
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    MCFFMpegFile file;
    EXPECT_EQ(file.Open(path.c_str(), true, true), nullptr);
    EXPECT_EQ(file.FormatContext(), nullptr);
    EXPECT_EQ(file.VideoContext(), nullptr);
    EXPECT_EQ(file.AudioContext(), nullptr);
    EXPECT_EQ(file.GetVideoStream(), nullptr);
    EXPECT_FALSE(file.WriteHeader());
    AVPacket* packet = av_packet_alloc();
    EXPECT_FALSE(file.ReadPacket(packet));
    av_packet_free(&packet);
  }
  MCFFMpegFile file;
  EXPECT_EQ(file.Open(nullptr, true, true), nullptr);
}

}  // namespace

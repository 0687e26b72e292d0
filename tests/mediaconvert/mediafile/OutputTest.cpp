#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "mediaconvert/job/MCConvertJob.h"
#include "mediaconvert/mediafile/MCFFMpegFile.h"
#include "tests/engine/media/support/media_programs.h"
#include "tests/mediaconvert/mediafile/mediafile_samples.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

std::unique_ptr<MCFFMpegFile> OpenedInput(Input input) {
  auto file = std::make_unique<MCFFMpegFile>();
  EXPECT_EQ(file->OpenInput(InputPath(input).c_str(), true, true), 0);
  return file;
}

MCConvertJob SoftwareJob() {
  MCConvertJob job;
  job.hardwareEncoding = false;
  return job;
}

int CountStreams(const MCFFMpegFile& file, AVMediaType type) {
  int count = 0;
  for (unsigned i = 0; i < file.FormatContext()->nb_streams; ++i) {
    count += file.FormatContext()->streams[i]->codecpar->codec_type == type;
  }
  return count;
}

TEST(MediaFileOutput, HardwareCandidatesFailOverToSoftwareOnAFreshOutput) {
  auto input = OpenedInput(Input::kH264Aac48k);
  MCConvertJob job;  // asks for hardware encoding; no hardware encoder opens on the test machine
  MCFFMpegFile output;
  ASSERT_EQ(output.CreateOutput(OutputPath("hw.mp4").c_str(), input.get(), &job), 0);
  ASSERT_NE(output.VideoContext(), nullptr);
  EXPECT_STREQ(output.VideoContext()->codec->name, "libx264");
  EXPECT_FALSE(job.hardwareEncoding);
  EXPECT_EQ(CountStreams(output, AVMEDIA_TYPE_VIDEO), 1);
  EXPECT_EQ(output.GetVideoStream()->codecpar->codec_id, AV_CODEC_ID_H264);
  EXPECT_EQ(CountStreams(output, AVMEDIA_TYPE_AUDIO), 1);
}

TEST(MediaFileOutput, VideoEncoderFollowsJobAndContainer) {
  struct Case {
    const char* file;
    int width, height;
    AVCodecID codec;
    int expectedWidth, expectedHeight;
  };
  const Case cases[] = {
      {"odd.mp4", 1281, 721, AV_CODEC_ID_H264, 1280, 720},
      {"derived.mkv", -1, -1, AV_CODEC_ID_H264, 320, 240},
      {"program.mpg", -1, -1, AV_CODEC_ID_MPEG2VIDEO, 320, 240},
      {"real.rm", -1, -1, AV_CODEC_ID_RV20, 320, 240},
  };
  auto input = OpenedInput(Input::kH264Aac48k);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    MCConvertJob job = SoftwareJob();
    job.outputWidth = c.width;
    job.outputHeight = c.height;
    MCFFMpegFile output;
    ASSERT_EQ(output.CreateOutput(OutputPath(c.file).c_str(), input.get(), &job), 0);
    const AVCodecContext* video = output.VideoContext();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->codec_id, c.codec);
    EXPECT_EQ(video->width, c.expectedWidth);
    EXPECT_EQ(video->height, c.expectedHeight);
    EXPECT_EQ(av_q2d(output.GetVideoStream()->avg_frame_rate), 25.0);
    if (c.codec == AV_CODEC_ID_MPEG2VIDEO) {
      EXPECT_EQ(video->max_b_frames, 0);
    }
  }
}

TEST(MediaFileOutput, QualityFactorCutsBitRateAndFrameRate) {
  auto input = OpenedInput(Input::kH264Aac48k);
  MCConvertJob job = SoftwareJob();
  job.videoBitRate = 1000000;
  job.videoBitRateScale = 0.5f;
  job.frameSlotDivisor = 0.5;
  MCFFMpegFile output;
  ASSERT_EQ(output.CreateOutput(OutputPath("reduced.mp4").c_str(), input.get(), &job), 0);
  // Capped at 320 × 240 × 25 × 0.5, halved, then cut with the frame rate from 25 to 20.
  EXPECT_EQ(output.VideoContext()->bit_rate, 384000);
  EXPECT_EQ(output.VideoContext()->rc_max_rate, 384000);
  EXPECT_EQ(av_q2d(output.VideoContext()->framerate), 20.0);
  EXPECT_EQ(av_q2d(output.GetVideoStream()->avg_frame_rate), 20.0);
}

TEST(MediaFileOutput, MpegOneAtFullQualityTakesItsFixedRate) {
  auto input = OpenedInput(Input::kH264Aac48k);
  MCConvertJob job = SoftwareJob();
  MCFFMpegFile output;
  ASSERT_EQ(output.CreateOutput(OutputPath("elementary.m1v").c_str(), input.get(), &job), 0);
  ASSERT_EQ(output.VideoContext()->codec_id, AV_CODEC_ID_MPEG1VIDEO);
  EXPECT_EQ(output.VideoContext()->bit_rate, 320 * 240 / 2 * 10);
  EXPECT_EQ(output.VideoContext()->mb_decision, 2);
  EXPECT_EQ(av_q2d(output.VideoContext()->framerate), 25.0);
}

TEST(MediaFileOutput, RotatedInputWithoutSetSizeGetsTurnedSize) {
  auto input = OpenedInput(Input::kRotated);
  MCConvertJob job = SoftwareJob();
  MCFFMpegFile output;
  ASSERT_EQ(output.CreateOutput(OutputPath("turned.mp4").c_str(), input.get(), &job), 0);
  EXPECT_EQ(output.VideoContext()->width, 240);
  EXPECT_EQ(output.VideoContext()->height, 320);
}

TEST(MediaFileOutput, AudioFollowsContainerAndMissingEncodersLeaveItOut) {
  auto input = OpenedInput(Input::kH264Aac48k);
  {
    MCConvertJob job = SoftwareJob();
    MCFFMpegFile output;
    ASSERT_EQ(output.CreateOutput(OutputPath("rates.flv").c_str(), input.get(), &job), 0);
    ASSERT_NE(output.AudioContext(), nullptr);
    EXPECT_EQ(output.AudioContext()->sample_rate, 44100);
  }
  {
    // 3GP's AMR-NB encoder is not part of this FFmpeg build; H.263 takes only CIF-family sizes.
    MCConvertJob job = SoftwareJob();
    job.outputWidth = 352;
    job.outputHeight = 288;
    MCFFMpegFile output;
    ASSERT_EQ(output.CreateOutput(OutputPath("phone.3gp").c_str(), input.get(), &job), 0);
    EXPECT_EQ(output.AudioContext(), nullptr);
    EXPECT_EQ(output.GetAudioStream(), nullptr);
    EXPECT_EQ(CountStreams(output, AVMEDIA_TYPE_AUDIO), 0);
    EXPECT_EQ(CountStreams(output, AVMEDIA_TYPE_VIDEO), 1);
  }
  {
    auto silent = OpenedInput(Input::kVideoOnly);
    MCConvertJob job = SoftwareJob();
    MCFFMpegFile output;
    ASSERT_EQ(output.CreateOutput(OutputPath("silent.mp4").c_str(), silent.get(), &job), 0);
    EXPECT_NE(output.GetVideoStream(), nullptr);
    EXPECT_EQ(output.GetAudioStream(), nullptr);
  }
}

TEST(MediaFileOutput, EncodersWithoutListsKeepTheJobsValues) {
  struct Case {
    const char* file;
    AVCodecID codec;
  };
  const Case cases[] = {{"aac.m4a", AV_CODEC_ID_AAC}, {"pcm.wav", AV_CODEC_ID_PCM_S16LE}, {"lossless.flac", AV_CODEC_ID_FLAC},
                        {"vorbis.ogg", AV_CODEC_ID_VORBIS}};
  auto input = OpenedInput(Input::kH264Aac48k);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    MCConvertJob job = SoftwareJob();
    job.keepVideo = false;
    job.channels = 2;
    MCFFMpegFile output;
    ASSERT_EQ(output.CreateOutput(OutputPath(c.file).c_str(), input.get(), &job), 0);
    ASSERT_NE(output.AudioContext(), nullptr);
    EXPECT_EQ(output.AudioContext()->codec_id, c.codec);
    EXPECT_EQ(output.AudioContext()->ch_layout.nb_channels, 2);
    EXPECT_EQ(output.AudioContext()->sample_rate, 48000);
  }
}

TEST(MediaFileOutput, SubtitleStreamIsReEncodedForTheContainer) {
  auto input = OpenedInput(Input::kSubtitled);
  MCConvertJob job = SoftwareJob();
  MCFFMpegFile output;
  ASSERT_EQ(output.CreateOutput(OutputPath("with_text.mkv").c_str(), input.get(), &job), 0);
  ASSERT_TRUE(output.HasSubtitleStream());
  EXPECT_EQ(output.GetSubtitleStream()->codecpar->codec_id, AV_CODEC_ID_ASS);
  EXPECT_EQ(output.SubtitleContext()->width, 320);
}

TEST(MediaFileOutput, WritesAReadableFileWithTheInputsTags) {
  auto input = OpenedInput(Input::kH264Aac48k);
  MCConvertJob job = SoftwareJob();
  job.tags.SetArtist(L"Someone");
  const std::string path = OutputPath("tagged.mp4");
  {
    MCFFMpegFile output;
    ASSERT_TRUE(output.OpenOutput(path.c_str(), input.get(), &job));
    ASSERT_TRUE(output.CopyMetadata(input.get(), job));
    EXPECT_EQ(output.FormatContext()->nb_streams, 2u);
    // The input audio stream's own entries come along.
    EXPECT_NE(av_dict_get(output.GetAudioStream()->metadata, "handler_name", nullptr, 0), nullptr);
    ASSERT_TRUE(output.WriteHeader());
    ASSERT_TRUE(output.WriteTrailer());
  }
  const Json::Value probe = ProbeWithFfprobe(path);
  ASSERT_FALSE(probe.isNull());
  EXPECT_EQ(probe["format"]["tags"]["title"].asString(), "Demo");
  EXPECT_EQ(probe["format"]["tags"]["artist"].asString(), "Someone");
}

TEST(MediaFileOutput, FormatsWithoutAFileLeaveNoStrayFile) {
  auto input = OpenedInput(Input::kH264Aac48k);
  MCConvertJob job = SoftwareJob();
  const std::string playlist = OutputPath("list.m3u8");
  MCFFMpegFile output;
  ASSERT_TRUE(output.OpenOutput(playlist.c_str(), input.get(), &job));
  EXPECT_TRUE(output.FormatContext()->oformat->flags & AVFMT_NOFILE);
  EXPECT_FALSE(std::filesystem::exists(playlist));
}

TEST(MediaFileOutput, MissingArgumentsAreRefused) {
  auto input = OpenedInput(Input::kH264Aac48k);
  MCConvertJob job;
  MCFFMpegFile output;
  EXPECT_FALSE(output.OpenOutput(nullptr, input.get(), &job));
  EXPECT_FALSE(output.OpenOutput(OutputPath("a.mp4").c_str(), nullptr, &job));
  EXPECT_FALSE(output.OpenOutput(OutputPath("a.mp4").c_str(), input.get(), nullptr));
  EXPECT_FALSE(output.OpenOutput(OutputPath("no-such-folder/a.mp4").c_str(), input.get(), &job));
  MCFFMpegFile closed;
  EXPECT_EQ(output.CreateOutput(OutputPath("a.mp4").c_str(), &closed, &job), -1);
  EXPECT_FALSE(output.CopyMetadata(&closed, job));
  EXPECT_EQ(output.CreateVideoStream(&closed, &job, nullptr), 1);
  EXPECT_EQ(output.CreateSubtitleStream(&closed, &job), 1);
}

}  // namespace

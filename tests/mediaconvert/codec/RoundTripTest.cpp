#include <gtest/gtest.h>

#include <string>

#include "tests/engine/media/support/TempFolder.h"
#include "tests/mediaconvert/codec/codec_media.h"
#include "tests/support/media_check.h"

namespace {

struct RoundTripCase {
  const char* file;
  AVCodecID video;
  AVCodecID audio;  // AV_CODEC_ID_NONE: the output has no sound
  // Vorbis takes frames of any size; its own unit is a long block of 2048 samples.
  int audioFrameSamples = 0;  // 0: the encoder's frame size
};

class RoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, KeepsEveryPictureInOrderAndTheWholeSound) {
  const RoundTripCase& row = GetParam();
  TempFolder folder;
  const std::string input = folder.File("in.mkv");
  ASSERT_TRUE(MakeTestInput(input));
  MCConvertJob job;
  // GIF is written in its fixed 8-bit palette; building palettes is the filter chain's work.
  job.effects.gifPaletteSelection = false;
  const std::string output = folder.File(row.file);

  const TranscodeOutcome outcome = Transcode(input, output, row.video, row.audio, job);
  ASSERT_EQ(outcome.result, 0) << outcome.failure;
  EXPECT_EQ(outcome.oldFramesRefused, 1);

  const MediaCheck check = CheckMedia(output);
  ASSERT_TRUE(check.opened);
  EXPECT_EQ(check.decodeErrors, 0);
  EXPECT_EQ(check.videoFrames, 50);
  for (std::size_t i = 1; i < check.videoTimes.size(); ++i) {
    EXPECT_GT(check.videoTimes[i], check.videoTimes[i - 1]) << "picture " << i;
  }
  if (row.audio == AV_CODEC_ID_NONE) return;
  ASSERT_TRUE(check.hasAudio);
  // The encoder's own priming may stay in front of the sound; beyond it, one frame at most.
  const int frameSamples = row.audioFrameSamples ? row.audioFrameSamples : outcome.audioFrameSize;
  const double frame = double(frameSamples) / outcome.audioSampleRate;
  const double priming = double(outcome.audioPriming) / outcome.audioSampleRate;
  EXPECT_GE(check.audioSeconds, 2.0 - frame);
  EXPECT_LE(check.audioSeconds, 2.0 + priming + frame);
}

INSTANTIATE_TEST_SUITE_P(Containers, RoundTrip,
                         testing::Values(RoundTripCase{"out.mp4", AV_CODEC_ID_H264, AV_CODEC_ID_AAC},
                                         RoundTripCase{"out.avi", AV_CODEC_ID_MPEG4, AV_CODEC_ID_MP3},
                                         RoundTripCase{"out.webm", AV_CODEC_ID_VP8, AV_CODEC_ID_VORBIS, 2048},
                                         RoundTripCase{"out.mpg", AV_CODEC_ID_MPEG2VIDEO, AV_CODEC_ID_MP2},
                                         RoundTripCase{"out.gif", AV_CODEC_ID_GIF, AV_CODEC_ID_NONE}),
                         [](const testing::TestParamInfo<RoundTripCase>& info) {
                           std::string name = info.param.file;
                           return name.substr(name.find('.') + 1);
                         });

}  // namespace

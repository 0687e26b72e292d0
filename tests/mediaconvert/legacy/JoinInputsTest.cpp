// Inputs appended to one output through the older conversion: each input's sound and pictures
// arrive whole, one after the other, on one continuous clock, and an output that the inputs give
// no sound gets silence under its pictures.
#include <gtest/gtest.h>

#include "mediaconvert/converter/MCConverter.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/mediaconvert/legacy/legacy_media.h"
#include "tests/mediaconvert/state/state_media.h"
#include "tests/support/media_check.h"

namespace {

constexpr int kMp3Frame = 1152;
constexpr int kAacFrame = 1024;

TEST(LegacyJoin, TwoSoundFilesOfDifferentRatesMakeOneMp3OfTheirSummedLength) {
  TempFolder folder;
  ASSERT_TRUE(MakeSine(folder.File("a.wav"), 2, 44100));
  ASSERT_TRUE(MakeSine(folder.File("b.wav"), 3, 48000));
  MCConverter converter;
  ASSERT_EQ(converter.ConvertAudio({folder.File("a.wav"), folder.File("b.wav")}, folder.File("out.mp3"), LegacyJob()),
            0);
  const MediaCheck check = CheckMedia(folder.File("out.mp3"));
  ASSERT_TRUE(check.hasAudio);
  EXPECT_NEAR(check.audioSeconds, 5.0, static_cast<double>(kMp3Frame) / check.audioRate);
  EXPECT_TRUE(ToneInEverySecond(folder.File("out.mp3"), 5));
}

TEST(LegacyJoin, TwoClipsMakeOneMp4WithPicturesAtOneRateAndSoundAsLong) {
  TempFolder folder;
  ASSERT_TRUE(MakeClip(folder.File("a.mp4"), 2, 44100));
  ASSERT_TRUE(MakeClip(folder.File("b.mp4"), 3, 48000));
  MCConverter converter;
  ASSERT_EQ(converter.ConvertAudio({folder.File("a.mp4"), folder.File("b.mp4")}, folder.File("out.mp4"), LegacyJob()),
            0);
  const MediaCheck check = CheckMedia(folder.File("out.mp4"));
  EXPECT_EQ(check.videoFrames, 125);
  for (std::size_t i = 1; i < check.videoTimes.size(); ++i) {
    ASSERT_NEAR(check.videoTimes[i] - check.videoTimes[i - 1], kFrame, 0.001) << "picture " << i;
  }
  ASSERT_TRUE(check.hasAudio);
  EXPECT_NEAR(check.audioSeconds, 5.0, 2.0 * kAacFrame / check.audioRate);
  EXPECT_TRUE(ToneInEverySecond(folder.File("out.mp4"), 5));
}

TEST(LegacyJoin, PicturesWithoutSoundGetASilentTrackAsLongAsThey) {
  TempFolder folder;
  ASSERT_TRUE(MakeClip(folder.File("silent.mp4"), 3, 0));
  MCConverter converter;
  ASSERT_EQ(converter.ConvertAudio({folder.File("silent.mp4")}, folder.File("out.mp4"), LegacyJob()), 0);
  const MediaCheck check = CheckMedia(folder.File("out.mp4"));
  EXPECT_EQ(check.videoFrames, 75);
  ASSERT_TRUE(check.hasAudio);
  EXPECT_NEAR(check.audioSeconds, 3.0, 2.0 * kAacFrame / check.audioRate);
  EXPECT_LT(Rms(check.firstChannel, 0), 0.001);
}

}  // namespace

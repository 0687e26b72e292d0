// Holes in the input's picture stamps: a hole is filled with the picture after it, so the frame
// rate stays constant; a jump too long to be a hole is a broken stamp and is not filled.
#include <gtest/gtest.h>

#include "mediaconvert/converter/MCConverter.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/mediaconvert/converter/converter_media.h"
#include "tests/mediaconvert/legacy/legacy_media.h"
#include "tests/mediaconvert/state/state_media.h"
#include "tests/support/media_check.h"

namespace {

TEST(LegacyStampGaps, AOneSecondHoleIsFilledWithThePictureAfterIt) {
  TempFolder folder;
  // Pictures 25 to 49 (the second second) are missing; the rest keep their stamps.
  ASSERT_TRUE(MakeClip(folder.File("in.mp4"), 4, 0, "select='not(between(n\\,25\\,49))'"));
  ASSERT_EQ(CheckMedia(folder.File("in.mp4")).videoFrames, 75);
  MCConverter converter;
  ASSERT_EQ(converter.ConvertAudio({folder.File("in.mp4")}, folder.File("out.mp4"), LegacyJob()), 0);
  const MediaCheck check = CheckMedia(folder.File("out.mp4"));
  ASSERT_EQ(check.videoFrames, 100);
  for (std::size_t i = 1; i < check.videoTimes.size(); ++i) {
    ASSERT_NEAR(check.videoTimes[i] - check.videoTimes[i - 1], kFrame, 0.001) << "picture " << i;
  }
  const std::vector<GrayPicture> pictures = ReadGrayPictures(folder.File("out.mp4"));
  ASSERT_EQ(pictures.size(), 100u);
  for (int i = 25; i < 50; ++i) EXPECT_LT(Difference(pictures[i], pictures[50]), kSamePicture) << "picture " << i;
  EXPECT_GT(Difference(pictures[24], pictures[50]), kSamePicture);
}

TEST(LegacyStampGaps, AnHourLongJumpGivesNoHourOfPictures) {
  TempFolder folder;
  ASSERT_TRUE(MakeClip(folder.File("in.mp4"), 2, 0, "setpts='PTS+gte(T\\,1)*3600/TB'"));
  ASSERT_GT(CheckMedia(folder.File("in.mp4")).videoTimes.back(), 3600.0);
  MCConverter converter;
  ASSERT_EQ(converter.ConvertAudio({folder.File("in.mp4")}, folder.File("out.mp4"), LegacyJob()), 0);
  const MediaCheck check = CheckMedia(folder.File("out.mp4"));
  EXPECT_EQ(check.videoFrames, 50);
  EXPECT_LT(FfprobeLength(folder.File("out.mp4")), 3.0);
}

}  // namespace

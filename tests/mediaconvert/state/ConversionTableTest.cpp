// Whole conversions of a picture-and-sound input into every common container: the output has
// the container's codecs, the input's length, and pictures and sound that stay together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/engine/media/support/TempFolder.h"
#include "tests/mediaconvert/state/state_media.h"
#include "tests/support/media_check.h"

namespace {

constexpr double kInputSeconds = 3.0;
constexpr double kLongestSoundFrame = 1152;  // samples, MPEG audio

struct TableRow {
  const char* extension;
  const char* videoCodec;  // empty: no picture stream
  const char* audioCodec;
  bool coverOnly;  // the picture is a cover, not a moving stream
};

std::string RowName(const testing::TestParamInfo<std::tuple<const char*, TableRow>>& info) {
  std::string name = std::string(std::get<0>(info.param)) + "_to_" + std::get<1>(info.param).extension;
  std::replace(name.begin(), name.end(), '.', '_');
  return name;
}

class ConversionTable : public testing::TestWithParam<std::tuple<const char*, TableRow>> {};

TEST_P(ConversionTable, KeepsCodecsLengthAndSync) {
  const auto& [inputExtension, row] = GetParam();
  TempFolder folder;
  const std::string input = folder.File(std::string("in") + inputExtension);
  const std::string output = folder.File(std::string("out.") + row.extension);
  ASSERT_TRUE(MakeSyncInput(input));

  const RunOutcome outcome = Convert(input, output, MCConvertJob{});
  ASSERT_EQ(outcome.code, 0) << outcome.error.functionName << ": " << outcome.error.errorText;

  const MediaCheck media = CheckMedia(output);
  ASSERT_TRUE(media.opened);
  EXPECT_EQ(media.videoCodec, row.videoCodec);
  EXPECT_EQ(media.audioCodec, row.audioCodec);
  EXPECT_EQ(media.decodeErrors, 0);

  const bool moving = row.videoCodec[0] != '\0' && !row.coverOnly;
  const std::vector<GrayPicture> pictures = moving ? ReadGrayPictures(output) : std::vector<GrayPicture>{};
  const double videoSeconds = pictures.empty() ? 0 : pictures.back().time - pictures.front().time + kFrame;
  // Sound codecs work in whole frames of their own and may put a few samples before the sound.
  const double tolerance = kFrame + (media.hasAudio ? kLongestSoundFrame / media.audioRate : 0);
  SCOPED_TRACE(testing::Message() << "pictures " << pictures.size() << " over " << videoSeconds << " s, sound "
                                  << media.audioSeconds << " s");
  EXPECT_NEAR(std::max(videoSeconds, media.audioSeconds), kInputSeconds, tolerance);
  if (moving) {
    EXPECT_NEAR(videoSeconds, kInputSeconds, kFrame);
  }
  if (!moving || !media.hasAudio) return;
  EXPECT_NEAR(videoSeconds, media.audioSeconds, tolerance);

  const std::vector<double> boxes = WhiteTimes(pictures);
  const std::vector<double> beeps = BeepTimes(media.firstChannel, media.audioRate, media.audioStart);
  ASSERT_EQ(boxes.size(), 3u);
  ASSERT_EQ(beeps.size(), 3u);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_NEAR(boxes[i], beeps[i], kFrame) << "second " << i;
  }
}

const TableRow kOutputs[] = {
    {"mp4", "h264", "aac", false},          {"mkv", "h264", "aac", false},
    {"mov", "h264", "aac", false},          {"avi", "h264", "mp3", false},
    {"flv", "h264", "mp3", false},          {"webm", "vp8", "opus", false},
    {"ts", "h264", "mp2", false},           {"mpg", "mpeg1video", "mp2", false},
    {"gif", "gif", "", false},              {"mp3", "png", "mp3", true},
};

INSTANTIATE_TEST_SUITE_P(Containers, ConversionTable,
                         testing::Combine(testing::Values(".mp4", ".mkv"), testing::ValuesIn(kOutputs)), RowName);

}  // namespace

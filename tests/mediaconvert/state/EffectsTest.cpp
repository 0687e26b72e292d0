// Picture and sound effects of a job, as the converted file shows and sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/engine/media/support/TempFolder.h"
#include "tests/mediaconvert/state/state_media.h"
#include "tests/support/media_check.h"

namespace {

constexpr int kMiddle = 37;  // a picture without the white box
// Mean grey difference of two pictures that show the same thing through two encodings.
constexpr double kSamePicture = 12;

struct Sample {
  std::string input;
  std::vector<GrayPicture> inputPictures;
  std::string output;
};

struct EffectRow {
  const char* name;
  int inputRotation;  // clockwise degrees the input asks players for
  std::function<void(MCConvertJob&)> setUp;
  std::function<void(const Sample&)> check;
};

GrayPicture Crop(const GrayPicture& picture, int x, int y, int width, int height) {
  GrayPicture part;
  part.width = width;
  part.height = height;
  for (int row = y; row < y + height; ++row) {
    for (int column = x; column < x + width; ++column) part.pixels.push_back(picture.At(column, row));
  }
  return part;
}

double ColumnMean(const GrayPicture& picture, int x) {
  double sum = 0;
  for (int y = 0; y < picture.height; ++y) sum += picture.At(x, y);
  return sum / picture.height;
}

void ExpectQuarterTurn(const Sample& sample) {
  const std::vector<GrayPicture> pictures = ReadGrayPictures(sample.output);
  ASSERT_GT(pictures.size(), static_cast<std::size_t>(kMiddle));
  EXPECT_EQ(pictures[kMiddle].width, 240);
  EXPECT_EQ(pictures[kMiddle].height, 320);
  EXPECT_LT(Difference(pictures[kMiddle], TurnClockwise(sample.inputPictures[kMiddle])), kSamePicture);
}

const EffectRow kEffects[] = {
    {"CropGivesTheCroppedPart", 0,
     [](MCConvertJob& job) {
       job.effects.cropX = 0;
       job.effects.cropY = 0;
       job.effects.cropWidth = 160;
       job.effects.cropHeight = 120;
       job.outputWidth = 160;
       job.outputHeight = 120;
     },
     [](const Sample& sample) {
       const std::vector<GrayPicture> pictures = ReadGrayPictures(sample.output);
       ASSERT_GT(pictures.size(), static_cast<std::size_t>(kMiddle));
       EXPECT_EQ(pictures[kMiddle].width, 160);
       EXPECT_EQ(pictures[kMiddle].height, 120);
       EXPECT_LT(Difference(pictures[kMiddle], Crop(sample.inputPictures[kMiddle], 0, 0, 160, 120)), kSamePicture);
     }},
    {"KeptAspectGetsSideBars", 0,
     [](MCConvertJob& job) {
       job.outputWidth = 640;
       job.outputHeight = 360;
     },
     [](const Sample& sample) {
       const std::vector<GrayPicture> pictures = ReadGrayPictures(sample.output);
       ASSERT_GT(pictures.size(), static_cast<std::size_t>(kMiddle));
       const GrayPicture& picture = pictures[kMiddle];
       EXPECT_EQ(picture.width, 640);
       EXPECT_EQ(picture.height, 360);
       // 4:3 in 640×360 is 480 wide: 80 black columns either side.
       for (int x : {2, 76, 563, 637}) EXPECT_LT(ColumnMean(picture, x), 30) << "column " << x;
       for (int x : {90, 320, 550}) EXPECT_GT(ColumnMean(picture, x), 30) << "column " << x;
     }},
    {"QuarterTurnPutsTopLeftAtTopRight", 0, [](MCConvertJob& job) { job.effects.rotation = 90; },
     ExpectQuarterTurn},
    {"TurnedInputComesOutUpright", 90, [](MCConvertJob&) {}, ExpectQuarterTurn},
    {"DoubleSpeedHalvesPictureAndSound", 0, [](MCConvertJob& job) { job.effects.speed = 2.0; },
     [](const Sample& sample) {
       const std::vector<GrayPicture> pictures = ReadGrayPictures(sample.output);
       ASSERT_FALSE(pictures.empty());
       EXPECT_NEAR(pictures.back().time - pictures.front().time + kFrame, 1.5, kFrame);
       const MediaCheck media = CheckMedia(sample.output);
       EXPECT_NEAR(media.audioSeconds, 1.5, kFrame);
     }},
    {"HalfVolumeIsSixDecibelsDown", 0, [](MCConvertJob& job) { job.effects.volume = 0.5; },
     [](const Sample& sample) {
       const MediaCheck before = CheckMedia(sample.input);
       const MediaCheck after = CheckMedia(sample.output);
       const std::size_t margin = 4800;
       const double decibels = 20 * std::log10(Rms(after.firstChannel, margin) / Rms(before.firstChannel, margin));
       EXPECT_NEAR(decibels, -6.02, 0.5);
     }},
};

class Effects : public testing::TestWithParam<EffectRow> {};

TEST_P(Effects, ShowInTheConvertedFile) {
  const EffectRow& row = GetParam();
  TempFolder folder;
  Sample sample{folder.File("in.mp4"), {}, folder.File("out.mp4")};
  ASSERT_TRUE(MakeSyncInput(sample.input));
  sample.inputPictures = ReadGrayPictures(sample.input);
  if (row.inputRotation != 0) {
    const std::string turned = folder.File("turned.mp4");
    ASSERT_TRUE(CopyWithDisplayRotation(sample.input, turned, row.inputRotation));
    sample.input = turned;
  }
  ASSERT_GT(sample.inputPictures.size(), static_cast<std::size_t>(kMiddle));
  MCConvertJob job;
  row.setUp(job);
  const RunOutcome outcome = Convert(sample.input, sample.output, job);
  ASSERT_EQ(outcome.code, 0) << outcome.error.functionName << ": " << outcome.error.errorText;
  row.check(sample);
}

INSTANTIATE_TEST_SUITE_P(Table, Effects, testing::ValuesIn(kEffects),
                         [](const testing::TestParamInfo<EffectRow>& info) { return std::string(info.param.name); });

}  // namespace

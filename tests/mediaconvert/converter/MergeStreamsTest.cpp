// A merge's output has every kind of stream any input has, whichever input comes first: an input
// without pictures shows black for its span, one without sound is silent, and where an input had
// both its sound stays under its pictures.
#include <gtest/gtest.h>

#include <vector>

#include "mediaconvert/converter/MCConverter.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/media/support/media_programs.h"
#include "tests/mediaconvert/converter/converter_media.h"
#include "tests/mediaconvert/state/state_media.h"
#include "tests/support/media_check.h"

namespace {

constexpr double kFrame = 0.04;
constexpr double kInputGap = 0.1;  // s between two inputs
constexpr double kBlackMean = 20;

enum class Kinds { Both, PicturesOnly, SoundOnly };

struct Clip {
  Kinds kinds;
  double seconds;
};

// Flashes and beeps at each whole second, as far as the clip has pictures and sound.
bool MakeClip(const std::string& path, const Clip& clip) {
  if (clip.kinds == Kinds::SoundOnly) {
    return RunFfmpeg({"-f", "lavfi", "-i", "sine=frequency=440:beep_factor=4:sample_rate=48000", "-t",
                      std::to_string(clip.seconds), "-c:a", "aac", path});
  }
  return MakeBoxedClip(path, clip.seconds, "320x240", 25, clip.kinds == Kinds::Both ? 48000 : 0);
}

struct MergeRow {
  const char* name;
  std::vector<Clip> clips;
};

class MergedKinds : public testing::TestWithParam<MergeRow> {};

TEST_P(MergedKinds, HaveBothStreamsOverEveryInput) {
  TempFolder folder;
  std::vector<std::string> inputs;
  double total = -kInputGap;
  for (const Clip& clip : GetParam().clips) {
    const char* extension = clip.kinds == Kinds::SoundOnly ? ".m4a" : ".mp4";
    inputs.push_back(folder.File("in" + std::to_string(inputs.size()) + extension));
    ASSERT_TRUE(MakeClip(inputs.back(), clip));
    total += clip.seconds + kInputGap;
  }
  const std::string output = folder.File("out.mp4");
  MCConverter converter;
  ASSERT_EQ(converter.Merge(inputs, output, SoftwareJob()), 0)
      << converter.GetErrorInfo().functionName << ": " << converter.GetErrorInfo().errorText;

  const MediaCheck media = CheckMedia(output);
  ASSERT_FALSE(media.videoCodec.empty());
  ASSERT_TRUE(media.hasAudio);
  EXPECT_NEAR(media.videoEnd - media.videoStart, total, 2 * kFrame);
  EXPECT_NEAR(media.audioSeconds, total, 2 * kFrame);

  const std::vector<GrayPicture> pictures = ReadGrayPictures(output);
  const std::vector<double> flashes = WhiteTimes(pictures);
  const std::vector<double> beeps = BeepTimes(media.firstChannel, media.audioRate, media.audioStart);
  double start = 0;
  for (const Clip& clip : GetParam().clips) {
    const double middle = start + clip.seconds / 2;
    if (clip.kinds != Kinds::SoundOnly) {
      EXPECT_TRUE(HasNear(flashes, start, kFrame)) << "clip at " << start;
    } else {
      // Black under the sound.
      for (const GrayPicture& picture : pictures) {
        if (picture.time > start && picture.time < start + clip.seconds) {
          EXPECT_LT(picture.Mean(), kBlackMean) << "picture at " << picture.time;
        }
      }
    }
    if (clip.kinds != Kinds::PicturesOnly) {
      EXPECT_TRUE(HasNear(beeps, start, 2 * kFrame)) << "clip at " << start;
    } else {
      EXPECT_FALSE(HasNear(beeps, middle, clip.seconds / 2 - kFrame)) << "silence expected at " << start;
    }
    start += clip.seconds + kInputGap;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MergedKinds,
    testing::Values(MergeRow{"SoundlessFirst", {{Kinds::PicturesOnly, 2}, {Kinds::Both, 3}}},
                    MergeRow{"SoundOnlyFirst", {{Kinds::SoundOnly, 2}, {Kinds::Both, 3}}},
                    MergeRow{"SoundlessLast", {{Kinds::Both, 2}, {Kinds::PicturesOnly, 2}}},
                    MergeRow{"SoundOnlyBetween", {{Kinds::Both, 2}, {Kinds::SoundOnly, 2}, {Kinds::Both, 2}}}),
    [](const testing::TestParamInfo<MergeRow>& info) { return std::string(info.param.name); });

}  // namespace

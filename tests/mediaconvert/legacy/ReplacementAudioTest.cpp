// Replacement audio under the pictures: a short file repeats until the pictures end; a file that
// gives no sound leaves silence, and the run still ends.
#include <gtest/gtest.h>

#include "mediaconvert/converter/MCConverter.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/media/support/media_programs.h"
#include "tests/mediaconvert/legacy/legacy_media.h"
#include "tests/mediaconvert/state/state_media.h"
#include "tests/support/media_check.h"
#include "tests/support/tone.h"

namespace {

constexpr double kAacFrameSeconds = 1024.0 / 44100;
// The replacement is read a packet at a time, so its sound may run up to a packet past the pictures.
constexpr double kReplacementPacketSeconds = 0.05;
constexpr double kQuiet = 0.005;

TEST(LegacyReplacementAudio, OneSecondRepeatsUnderThreeSecondsOfPictures) {
  TempFolder folder;
  ASSERT_TRUE(MakeClip(folder.File("in.mp4"), 3, 48000));
  // The tone sounds in the first half of each second of the replacement only.
  ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=1", "-af",
                         "volume=enable='gte(t,0.5)':volume=0", "-c:a", "pcm_s16le", folder.File("tone.wav")}));
  MCConvertJob job = LegacyJob();
  job.backgroundAudioFile = folder.File("tone.wav");
  MCConverter converter;
  ASSERT_EQ(converter.ConvertAudio({folder.File("in.mp4")}, folder.File("out.mp4"), job), 0);
  const MediaCheck check = CheckMedia(folder.File("out.mp4"));
  EXPECT_EQ(check.videoFrames, 75);
  EXPECT_NEAR(check.audioSeconds, 3.0, 2 * kAacFrameSeconds + kReplacementPacketSeconds);
  for (int second = 0; second < 3; ++second) {
    EXPECT_GT(Strength(SoundBetween(folder.File("out.mp4"), second + 0.1, second + 0.4), kToneHz, check.audioRate),
              kToneStrength)
        << "second " << second;
    EXPECT_LT(Rms(SoundBetween(folder.File("out.mp4"), second + 0.6, second + 0.9)), kQuiet) << "second " << second;
  }
}

struct SoundlessCase {
  const char* name;
  std::vector<std::string> makeArgs;  // ffmpeg arguments before the file name
  const char* file;
};

class LegacySoundlessReplacement : public testing::TestWithParam<SoundlessCase> {};

TEST_P(LegacySoundlessReplacement, EndsTheRunWithSilenceUnderThePictures) {
  TempFolder folder;
  ASSERT_TRUE(MakeClip(folder.File("in.mp4"), 3, 48000));
  std::vector<std::string> args = GetParam().makeArgs;
  args.push_back(folder.File(GetParam().file));
  ASSERT_TRUE(RunFfmpeg(args));
  MCConvertJob job = LegacyJob();
  job.backgroundAudioFile = folder.File(GetParam().file);
  MCConverter converter;
  ASSERT_EQ(converter.ConvertAudio({folder.File("in.mp4")}, folder.File("out.mp4"), job), 0);
  const MediaCheck check = CheckMedia(folder.File("out.mp4"));
  EXPECT_EQ(check.videoFrames, 75);
  ASSERT_TRUE(check.hasAudio);
  EXPECT_NEAR(check.audioSeconds, 3.0, 2 * kAacFrameSeconds);
  EXPECT_LT(Rms(check.firstChannel), 0.001);
}

const SoundlessCase kSoundless[] = {
    {"NoAudioStream",
     {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=1", "-c:v", "libx264", "-preset", "ultrafast"},
     "pictures.mp4"},
    // An audio stream whose header is there but that holds no packet.
    {"AudioStreamWithoutPackets",
     {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=1", "-f", "lavfi", "-i", "sine=duration=1",
      "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "pcm_s16le", "-frames:a", "0"},
     "empty.mkv"},
};

INSTANTIATE_TEST_SUITE_P(Files, LegacySoundlessReplacement, testing::ValuesIn(kSoundless),
                         [](const testing::TestParamInfo<SoundlessCase>& info) { return info.param.name; });

}  // namespace

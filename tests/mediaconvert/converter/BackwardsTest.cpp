// Backwards playback: the pictures come out last first and the sound plays reversed, over the
// input's whole length, from the common containers; sound alone works too, and so does a 4K
// clip, whose pictures take more room than the plain ones.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

extern "C" {
#include <libavutil/error.h>
}

#include "mediaconvert/converter/MCConverter.h"
#include "mediaconvert/hooks/UpEndHook.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/media/support/media_programs.h"
#include "tests/mediaconvert/converter/converter_media.h"
#include "tests/mediaconvert/state/state_media.h"
#include "tests/support/media_check.h"

namespace {

constexpr double kMatchingPsnr = 30;  // dB
// Pictures this many frames apart in testsrc2 differ clearly.
constexpr int kClearlyApart = 4;
constexpr double kClearMargin = 6;  // dB
// The sound's level rises over the input; reversed, the first half is much louder.
constexpr double kLevelRatio = 2;

double Psnr(const GrayPicture& a, const GrayPicture& b) {
  if (a.width != b.width || a.height != b.height || a.pixels.empty()) return 0;
  double sum = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    const double d = static_cast<double>(a.pixels[i]) - b.pixels[i];
    sum += d * d;
  }
  const double mse = sum / a.pixels.size();
  return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

// Root mean square of the first and of the second half of the samples.
std::pair<double, double> HalfLevels(const std::vector<float>& samples) {
  const std::size_t half = samples.size() / 2;
  const std::vector<float> first(samples.begin(), samples.begin() + half);
  const std::vector<float> second(samples.begin() + half, samples.end());
  return {Rms(first, 0), Rms(second, 0)};
}

const std::vector<std::string> kRisingSine = {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000",
                                              "-af", "afade=t=in:d=2"};

class BackwardsPlayback : public testing::TestWithParam<const char*> {};

TEST_P(BackwardsPlayback, GivesThePicturesLastFirstAndTheSoundReversed) {
  TempFolder folder;
  const std::string input = folder.File(std::string("in.") + GetParam());
  const std::string output = folder.File("out.mp4");
  std::vector<std::string> args = {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25"};
  args.insert(args.end(), kRisingSine.begin(), kRisingSine.end());
  args.insert(args.end(), {"-t", "2", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "10",
                           "-sc_threshold", "0", "-c:a", "aac", input});
  ASSERT_TRUE(RunFfmpeg(args));
  MCConverter converter;
  ASSERT_EQ(converter.Convert(input, output, BackwardsJob()), 0)
      << converter.GetErrorInfo().functionName << ": " << converter.GetErrorInfo().errorText;

  const std::vector<GrayPicture> in = ReadGrayPictures(input);
  const std::vector<GrayPicture> out = ReadGrayPictures(output);
  ASSERT_EQ(in.size(), 50u);
  ASSERT_NEAR(static_cast<double>(out.size()), static_cast<double>(in.size()), 1);
  const int n = static_cast<int>(in.size());
  for (int k = 0; k < std::min(n, static_cast<int>(out.size())); ++k) {
    const double matching = Psnr(out[k], in[n - 1 - k]);
    EXPECT_GE(matching, kMatchingPsnr) << "output frame " << k;
    if (std::abs(n - 1 - 2 * k) >= kClearlyApart) {
      EXPECT_LT(Psnr(out[k], in[k]), matching - kClearMargin) << "output frame " << k;
    }
  }
  // FFmpeg's own measure: a TS input starts at 1.4 s.
  EXPECT_NEAR(FfprobeLength(output), FfprobeLength(input), kFrame);
  const MediaCheck inMedia = CheckMedia(input);
  const MediaCheck outMedia = CheckMedia(output);
  const auto [inFirst, inSecond] = HalfLevels(inMedia.firstChannel);
  const auto [outFirst, outSecond] = HalfLevels(outMedia.firstChannel);
  EXPECT_GT(inSecond, kLevelRatio * inFirst);
  EXPECT_GT(outFirst, kLevelRatio * outSecond);
}

INSTANTIATE_TEST_SUITE_P(Containers, BackwardsPlayback, testing::Values("mp4", "mkv", "ts"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST(BackwardsPlaybackOfSound, ReversesASoundOnlyFile) {
  TempFolder folder;
  const std::string input = folder.File("in.m4a");
  const std::string output = folder.File("out.m4a");
  std::vector<std::string> args = kRisingSine;
  args.insert(args.end(), {"-t", "2", "-c:a", "aac", input});
  ASSERT_TRUE(RunFfmpeg(args));
  MCConverter converter;
  ASSERT_EQ(converter.Convert(input, output, BackwardsJob()), 0)
      << converter.GetErrorInfo().functionName << ": " << converter.GetErrorInfo().errorText;
  const MediaCheck media = CheckMedia(output);
  EXPECT_NEAR(media.audioSeconds, 2, 2 * kFrame);
  const auto [first, second] = HalfLevels(media.firstChannel);
  EXPECT_GT(first, kLevelRatio * second);
}

TEST(BackwardsPlaybackInChunks, ReversesAClipLargerThanTheMemoryBound) {
  TempFolder folder;
  const std::string input = folder.File("in.mp4");
  const std::string output = folder.File("out.mp4");
  // One key frame: every chunk decodes from the clip's start.
  ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25", "-t", "2", "-c:v", "libx264",
                         "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "250", input}));
  // Room for about a dozen of its pictures.
  constexpr std::size_t kBound = 12 * 320 * 240 * 3 / 2;
  UpEndHook hook(nullptr, kBound);
  const RunOutcome outcome = Convert(input, output, BackwardsJob(), &hook);
  ASSERT_EQ(outcome.code, 0) << outcome.error.functionName << ": " << outcome.error.errorText;
  const std::vector<GrayPicture> in = ReadGrayPictures(input);
  const std::vector<GrayPicture> out = ReadGrayPictures(output);
  ASSERT_EQ(out.size(), in.size());
  const int n = static_cast<int>(in.size());
  for (int k = 0; k < n; ++k) EXPECT_GE(Psnr(out[k], in[n - 1 - k]), kMatchingPsnr) << "output frame " << k;
}

TEST(BackwardsPlaybackOf4K, GivesTheFlashesAtTheirMirroredTimes) {
  TempFolder folder;
  const std::string input = folder.File("in.mp4");
  const std::string output = folder.File("out.mp4");
  // Flashes at 0 s and 1 s of a 2 s clip, one key frame.
  ASSERT_TRUE(MakeBoxedClip(input, 2, "3840x2160"));
  MCConvertJob job = BackwardsJob();
  job.videoEncoderOptions["preset"] = "ultrafast";
  MCConverter converter;
  ASSERT_EQ(converter.Convert(input, output, job), 0)
      << converter.GetErrorInfo().functionName << ": " << converter.GetErrorInfo().errorText;
  const std::vector<double> whites = WhiteTimes(ReadGrayPictures(output));
  ASSERT_EQ(whites.size(), 2u);
  EXPECT_NEAR(whites[0], 0.96, kFrame / 2);
  EXPECT_NEAR(whites[1], 1.96, kFrame / 2);
  EXPECT_EQ(CheckMedia(output).videoFrames, 50);
}

}  // namespace

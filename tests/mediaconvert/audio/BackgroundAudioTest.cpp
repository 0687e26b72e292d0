#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavutil/error.h>
}

#include "mediaconvert/audio/MCAudioConvertBase.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/mediaconvert/audio/audio_samples.h"

namespace {

constexpr int kRate = 8000;

// Ten seconds whose every second holds its own level: (second + 1) × 1000.
std::string WriteCountingBackground(const TempFolder& folder) {
  std::vector<std::int16_t> samples;
  for (int second = 0; second < 10; ++second) samples.insert(samples.end(), kRate, std::int16_t((second + 1) * 1000));
  const std::string path = folder.File("background.wav");
  WriteMonoWav(path, kRate, samples);
  return path;
}

bool HasMix(const MCAudioConvertBase& converter) {
  return avfilter_graph_get_filter(converter.FilterGraph()->Graph(), "amix") != nullptr;
}

struct Converter {
  MCAudioConvertBase convert;
  CodecContextPtr context = MakeSoundContext(kRate, AV_SAMPLE_FMT_S16, 1);

  int Init(std::int64_t start) { return convert.InitConvert(context.get(), context.get(), start); }
  int Send(std::int64_t pts, int samples, std::int16_t level = 0) {
    FramePtr frame = MakeConstantFrame(kRate, 1, samples, pts, level);
    return convert.SendFrameConvert(frame.get());
  }
};

TEST(BackgroundAudio, StartsWhereALoopFromItsStartWouldBeAndRepeats) {
  TempFolder folder;
  Converter converter;
  converter.convert.params.backgroundAudioFile = WriteCountingBackground(folder);
  const std::int64_t start = 25LL * kRate;  // the main sound starts at 25 s
  ASSERT_EQ(converter.Init(start), 0) << converter.convert.error.errorText;
  ASSERT_TRUE(HasMix(converter.convert));

  std::vector<FramePtr> frames;
  for (int i = 0; i < 7 * 10; ++i) {  // 7 s of main sound at level 500, in tenths of a second
    ASSERT_EQ(converter.Send(start + i * 800, 800, 500), 0) << converter.convert.error.errorText;
    for (FramePtr& frame : TakeFrames(converter.convert)) frames.push_back(std::move(frame));
  }
  const std::vector<double> samples = FirstChannel(frames);
  ASSERT_GT(samples.size(), std::size_t(6 * kRate + kRate / 2));
  // 25 s into a 10 s loop is 5 s into the file: seconds 5 to 9, then 0 and on. Both inputs keep
  // their own level through the mix.
  const int background[] = {6000, 7000, 8000, 9000, 10000, 1000, 2000};
  for (int second = 0; second < 7; ++second)
    EXPECT_NEAR(samples[second * kRate + kRate / 2], background[second] + 500, 2) << "second " << second;
}

TEST(BackgroundAudio, IsMixedOnlyInsideItsRangeWhoseStartCountsAsOutside) {
  TempFolder folder;
  Converter converter;
  converter.convert.params.backgroundAudioFile = WriteCountingBackground(folder);
  converter.convert.params.backgroundAudioStart = 1000000;
  converter.convert.params.backgroundAudioEnd = 2000000;
  ASSERT_EQ(converter.Init(-1), 0);

  struct Step {
    std::int64_t pts;
    bool mixed;
  };
  const Step steps[] = {{0, false}, {4000, false}, {8000, false}, {8800, true}, {12000, true}, {16000, false}, {16800, false}};
  std::int64_t sent = 0;
  for (const Step& step : steps) {
    ASSERT_EQ(converter.Send(step.pts, 800), 0) << step.pts;
    EXPECT_EQ(HasMix(converter.convert), step.mixed) << step.pts;
    sent = step.pts + 800;
    TakeFrames(converter.convert);
  }
  // The holes between the steps were filled, and no sound was lost to the rebuilds.
  EXPECT_EQ(converter.convert.NextInputTimestamp(), sent);
}

TEST(BackgroundAudio, RebuildingTheChainKeepsTheSoundItHeld) {
  TempFolder folder;
  Converter converter;
  converter.convert.params.backgroundAudioFile = WriteCountingBackground(folder);
  converter.convert.params.backgroundAudioStart = 1000000;
  ASSERT_EQ(converter.Init(-1), 0);
  // Nothing is taken out between the frames, so each rebuild finds sound in the chain.
  for (std::int64_t pts : {0, 800, 8000, 8800, 9600}) ASSERT_EQ(converter.Send(pts, 800), 0) << pts;
  const std::vector<FramePtr> frames = TakeFrames(converter.convert, true);
  EXPECT_GE(TotalSamples(frames), 10400 - 800);  // the mix may hold back its last frame
  EXPECT_LE(TotalSamples(frames), 10400);
}

TEST(BackgroundAudio, AFileThatCannotBeOpenedFailsTheChain) {
  TempFolder folder;
  const std::string path = folder.File("not-sound.wav");
  std::ofstream(path) << "this is no sound file";
  Converter converter;
  converter.convert.params.backgroundAudioFile = path;
  EXPECT_LT(converter.Init(-1), 0);
  EXPECT_EQ(converter.convert.error.functionName, "MCAudioConvertBase::ConfigureFilter");
}

TEST(BackgroundAudio, AFileWithoutSoundFailsTheFrameInsteadOfHanging) {
  TempFolder folder;
  Converter converter;
  converter.convert.params.backgroundAudioFile = folder.File("empty.wav");
  WriteMonoWav(converter.convert.params.backgroundAudioFile, kRate, {});
  ASSERT_EQ(converter.Init(kRate), 0) << converter.convert.error.errorText;
  EXPECT_LT(converter.Send(kRate, 800), 0);
  EXPECT_EQ(converter.convert.error.functionName, "MCAudioConvertBase::SendFrameConvert");
}

}  // namespace

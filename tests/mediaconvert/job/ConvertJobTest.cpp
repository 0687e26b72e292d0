#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "mediaconvert/job/MCConvertJob.h"
#include "mediaconvert/job/MCConvertParams.h"

extern "C" {
#include <libavcodec/codec_id.h>
}

namespace {

TEST(ConvertJob, DefaultJobLeavesSizesRatesAndBitRatesToTheInput) {
  const MCConvertJob job;
  EXPECT_TRUE(job.formatName.empty());
  EXPECT_EQ(job.videoBitRate, 0);
  EXPECT_EQ(job.outputWidth, -1);
  EXPECT_EQ(job.outputHeight, -1);
  EXPECT_EQ(job.flacCompressionLevel, -1);
  EXPECT_EQ(job.vorbisQuality, 0);
  EXPECT_EQ(job.audioBitRate, -1.0);
  EXPECT_EQ(job.sampleRate, -1);
  EXPECT_EQ(job.channels, -1);
  EXPECT_FALSE(job.cropRect.has_value());
  EXPECT_TRUE(job.ranges.empty());
  EXPECT_TRUE(job.secondRanges.empty());
  EXPECT_TRUE(job.tags.Tags().empty());
  EXPECT_TRUE(job.secondTextMap.empty());
  EXPECT_TRUE(job.videoEncoderOptions.empty());
  EXPECT_TRUE(job.audioEncoderOptions.empty());
  for (int codec : job.codecOverrides) EXPECT_EQ(codec, 0);
  EXPECT_TRUE(job.titleMediaFile.empty());
}

TEST(ConvertJob, DefaultJobSwitchesOnHardwareAllStreamsCopyStrictAndCorrection) {
  const MCConvertJob job;
  EXPECT_TRUE(job.hardwareEncoding);
  EXPECT_TRUE(job.keepVideo && job.keepAudio && job.keepSubtitles);
  EXPECT_TRUE(job.streamCopyAllowed);
  EXPECT_EQ(job.videoQuality, 2);
  EXPECT_EQ(job.progressInterval, 1);
  EXPECT_TRUE(job.strict);
  EXPECT_TRUE(job.timestampCorrection);
  EXPECT_EQ(job.videoBitRateScale, 1.0f);
  EXPECT_EQ(job.frameSlotDivisor, 1.0);
  EXPECT_FALSE(job.titleKeepAspect);
}

TEST(ConvertJob, DefaultEffectsAreNeutral) {
  const MCEffectParams effects;
  EXPECT_EQ(effects.speed, 1.0);
  EXPECT_EQ(effects.contrast, 1.0);
  EXPECT_EQ(effects.brightness, 0.0);
  EXPECT_EQ(effects.saturation, 1.0);
  EXPECT_EQ(effects.redBalance + effects.greenBalance + effects.blueBalance, 0.0);
  EXPECT_EQ(effects.backgroundAudioStart, 0);
  EXPECT_EQ(effects.backgroundAudioEnd, INT64_MAX);
  EXPECT_EQ(effects.volume, 1.0);
  EXPECT_EQ(effects.backgroundAudioVolume, 1.0);
  EXPECT_EQ(effects.rotation, 0);
  EXPECT_EQ(effects.secondInteger, 0);
  EXPECT_EQ(effects.cropX, -1);
  EXPECT_EQ(effects.cropY, -1);
  EXPECT_EQ(effects.cropWidth, -1);
  EXPECT_EQ(effects.cropHeight, -1);
  EXPECT_TRUE(effects.keepAspect);
  EXPECT_FALSE(effects.logoOn);
  EXPECT_FALSE(effects.playBackwards);
  EXPECT_TRUE(effects.gifPaletteSelection);

  const MCConvertParams params;
  EXPECT_EQ(params.inputRotation, 0);
  EXPECT_FALSE(params.gifPalette);
  EXPECT_TRUE(params.streamSubtitleFile.empty());
}

TEST(ConvertJob, OlderFieldsOfADefaultJobChangeNoEffect) {
  MCConvertJob job;
  job.effects.keepAspect = false;  // set directly: a default older field must not undo it
  job.effects.subtitleFile = "own.srt";
  const MCEffectParams before = job.effects;
  job.ApplyOlderFields();
  EXPECT_EQ(job.effects, before);
}

TEST(ConvertJob, OnlyTheLogoPictureFileIsCopiedWhenOnlyItIsSet) {
  MCConvertJob job;
  job.logoPictureFile = "/tmp/logo.png";
  job.ApplyOlderFields();
  MCEffectParams expected;
  expected.logoPictureFile = "/tmp/logo.png";
  EXPECT_EQ(job.effects, expected);
}

TEST(ConvertJob, EveryChangedOlderFieldReachesTheEffects) {
  MCConvertJob job;
  job.keepAspect = false;
  job.subtitleFile = "/tmp/a.srt";
  job.logoOn = true;
  job.logoPictureFile = "/tmp/logo.png";
  job.backgroundAudioFile = "/tmp/music.mp3";
  job.cropRect = MCCropRect{640, 360, 10, 20};
  job.ApplyOlderFields();
  EXPECT_FALSE(job.effects.keepAspect);
  EXPECT_EQ(job.effects.subtitleFile, "/tmp/a.srt");
  EXPECT_TRUE(job.effects.logoOn);
  EXPECT_EQ(job.effects.logoPictureFile, "/tmp/logo.png");
  EXPECT_EQ(job.effects.backgroundAudioFile, "/tmp/music.mp3");
  EXPECT_EQ(job.effects.cropWidth, 640);
  EXPECT_EQ(job.effects.cropHeight, 360);
  EXPECT_EQ(job.effects.cropX, 10);
  EXPECT_EQ(job.effects.cropY, 20);
}

TEST(ConvertJob, ACopyOwnsItsListsMapsTextsAndCropRectangle) {
  auto original = std::make_unique<MCConvertJob>();
  original->formatName = "mp4";
  original->ranges = {{0, 1000000}, {2000000, kMCOpenRangeEnd}};
  original->tags.SetTitle(L"Title");
  original->secondTextMap["k"] = "v";
  original->videoEncoderOptions["preset"] = "fast";
  original->cropRect = MCCropRect{100, 50, 1, 2};
  original->effects.logoPictureFile = "/tmp/logo.png";
  original->codecOverrides[1] = AV_CODEC_ID_AAC;

  MCConvertJob copy(*original);
  MCConvertJob assigned;
  assigned = *original;
  original.reset();  // the copies must not refer to the caller's job

  for (MCConvertJob* job : {&copy, &assigned}) {
    EXPECT_EQ(job->formatName, "mp4");
    EXPECT_EQ(job->ranges.size(), 2u);
    EXPECT_EQ(job->ranges[1].second, kMCOpenRangeEnd);
    EXPECT_EQ(job->tags.GetTitle(), L"Title");
    EXPECT_EQ(job->secondTextMap.at("k"), "v");
    EXPECT_EQ(job->videoEncoderOptions.at("preset"), "fast");
    EXPECT_EQ(job->cropRect, (MCCropRect{100, 50, 1, 2}));
    EXPECT_EQ(job->effects.logoPictureFile, "/tmp/logo.png");
    EXPECT_EQ(job->codecOverrides[1], AV_CODEC_ID_AAC);
  }
  copy.ranges.clear();
  copy.cropRect->width = 1;
  copy.tags.SetTitle(L"Other");
  EXPECT_EQ(assigned.ranges.size(), 2u);
  EXPECT_EQ(assigned.cropRect->width, 100);
  EXPECT_EQ(assigned.tags.GetTitle(), L"Title");
}

TEST(ConvertJob, ConvertParamsExtendACopyOfTheEffects) {
  MCEffectParams effects;
  effects.speed = 1.5;
  effects.backgroundAudioFile = "/tmp/music.mp3";
  MCConvertParams params(effects);
  params.streamSubtitleFile = "/tmp/stream.ass";
  params.inputRotation = 90;
  effects.backgroundAudioFile.clear();

  EXPECT_EQ(params.speed, 1.5);
  EXPECT_EQ(params.backgroundAudioFile, "/tmp/music.mp3");
  EXPECT_FALSE(params.gifPalette);
  const MCConvertParams copy = params;
  EXPECT_EQ(copy, params);
  EXPECT_EQ(copy.streamSubtitleFile, "/tmp/stream.ass");
}

}  // namespace

// Inputs at the edges of what a conversion meets: sound only, late stamps, a cover picture,
// repeated stamps, and the order the steps of a run take.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>

#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/media/support/media_programs.h"
#include "tests/mediaconvert/state/state_media.h"
#include "tests/support/media_check.h"

namespace {

constexpr double kLongestSoundFrameSeconds = 1152.0 / 44100;  // the longest frame of the sound codecs used here

std::vector<int> FlushedStreams(const std::vector<TraceStep>& steps) {
  std::vector<int> streams;
  for (const TraceStep& step : steps) {
    if (step.current == kStateFlush && step.next == kStateDeCode) streams.push_back(step.streamType);
  }
  return streams;
}

TEST(EdgeInputs, SoundOnlyRunsTheSoundSlotAlone) {
  TempFolder folder;
  const std::string input = folder.File("in.m4a");
  const std::string output = folder.File("out.mp3");
  ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000", "-t", "3", "-c:a", "aac", input}));
  TraceHook trace;
  ASSERT_EQ(Convert(input, output, MCConvertJob{}, &trace).code, 0);
  std::set<int> streams;
  for (const TraceStep& step : trace.steps) streams.insert(step.streamType);
  EXPECT_EQ(streams, (std::set<int>{kNoStream, kSlotAudio}));
  EXPECT_EQ(FlushedStreams(trace.steps), std::vector<int>{kSlotAudio});
  const MediaCheck media = CheckMedia(output);
  EXPECT_TRUE(media.videoCodec.empty());
  EXPECT_NEAR(media.audioSeconds, 3, kFrame + kLongestSoundFrameSeconds);
}

TEST(EdgeInputs, InputStartingAtTenSecondsComesOutStartingAtZero) {
  TempFolder folder;
  const std::string input = folder.File("in.mkv");
  const std::string output = folder.File("out.mp4");
  ASSERT_TRUE(MakeSyncInput(input, {"-output_ts_offset", "10"}));
  ASSERT_NEAR(CheckMedia(input).videoStart, 10, kFrame);
  MCConvertJob job;
  job.streamCopyAllowed = false;
  ASSERT_EQ(Convert(input, output, job).code, 0);
  const MediaCheck media = CheckMedia(output);
  EXPECT_NEAR(media.videoStart, 0, kFrame);
  EXPECT_NEAR(media.audioStart, 0, kFrame);
  EXPECT_NEAR(media.videoEnd, 3, kFrame);
  EXPECT_EQ(media.videoFrames, 75);
}

TEST(EdgeInputs, CoverPictureIsWrittenOnce) {
  TempFolder folder;
  const std::string cover = folder.File("cover.png");
  const std::string input = folder.File("in.mp3");
  const std::string output = folder.File("out.mp3");
  ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "color=red:size=64x64", "-frames:v", "1", cover}));
  ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100", "-i", cover, "-t", "3",
                         "-map", "0", "-map", "1", "-c:a", "libmp3lame", "-c:v", "png", "-disposition:v:0",
                         "attached_pic", "-id3v2_version", "3", input}));
  const RunOutcome outcome = Convert(input, output, MCConvertJob{});
  ASSERT_EQ(outcome.code, 0) << outcome.error.functionName << ": " << outcome.error.errorText;
  const Json::Value probe = ProbeWithFfprobe(output);
  int pictures = 0;
  for (const Json::Value& stream : probe["streams"]) {
    if (stream["codec_type"].asString() != "video") continue;
    ++pictures;
    EXPECT_EQ(stream["disposition"]["attached_pic"].asInt(), 1);
  }
  EXPECT_EQ(pictures, 1);
  EXPECT_NEAR(CheckMedia(output).audioSeconds, 3, kFrame + kLongestSoundFrameSeconds);
}

TEST(EdgeInputs, RepeatedStampIsDroppedAndEveryOtherPictureKept) {
  TempFolder folder;
  const std::string plain = folder.File("plain.mkv");
  const std::string input = folder.File("in.mkv");
  ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25", "-t", "1", "-c:v", "mjpeg", plain}));
  // The twelfth picture takes the eleventh one's stamp.
  ASSERT_TRUE(RunFfmpeg({"-i", plain, "-c", "copy", "-bsf:v", "setts=ts=if(eq(N\\,11)\\,PREV_OUTPTS\\,TS)", input}));
  TraceHook trace;
  MCConvertJob job;
  job.streamCopyAllowed = false;
  ASSERT_EQ(Convert(input, folder.File("out.mkv"), job, &trace).code, 0);
  EXPECT_EQ(trace.droppedPts, std::vector<std::int64_t>{400});
  EXPECT_EQ(trace.keptPictures, 24);
}

TEST(EdgeInputs, TextSubtitleIsCarriedAtItsTime) {
  TempFolder folder;
  const std::string subtitles = folder.File("in.srt");
  const std::string input = folder.File("in.mkv");
  const std::string output = folder.File("out.mkv");
  std::ofstream(subtitles) << "1\n00:00:01,000 --> 00:00:02,000\nHello\n\n";
  ASSERT_TRUE(MakeSyncInput(folder.File("plain.mkv")));
  ASSERT_TRUE(RunFfmpeg({"-i", folder.File("plain.mkv"), "-i", subtitles, "-map", "0", "-map", "1", "-c", "copy",
                         "-c:s", "srt", input}));
  MCConvertJob job;
  job.streamCopyAllowed = false;
  const RunOutcome outcome = Convert(input, output, job);
  ASSERT_EQ(outcome.code, 0) << outcome.error.functionName << ": " << outcome.error.errorText;
  const Json::Value probe = ProbeWithFfprobe(output, {"-show_packets", "-select_streams", "s"});
  ASSERT_EQ(probe["streams"].size(), 1u);
  EXPECT_EQ(probe["streams"][0]["codec_name"].asString(), "ass");
  ASSERT_EQ(probe["packets"].size(), 1u);
  EXPECT_NEAR(std::stod(probe["packets"][0]["pts_time"].asString()), 1.0, kFrame);
  EXPECT_NEAR(std::stod(probe["packets"][0]["duration_time"].asString()), 1.0, kFrame);
}

TEST(EdgeInputs, StepsFollowTheRunOrder) {
  TempFolder folder;
  const std::string input = folder.File("in.mp4");
  ASSERT_TRUE(MakeSyncInput(input));
  TraceHook trace;
  MCConvertJob job;
  job.streamCopyAllowed = false;
  ASSERT_EQ(Convert(input, folder.File("out.mkv"), job, &trace).code, 0);
  const std::vector<TraceStep>& steps = trace.steps;
  ASSERT_GE(steps.size(), 3u);
  EXPECT_EQ(steps[0].current, kStateError);
  EXPECT_EQ(steps[0].next, kStateInit);
  EXPECT_EQ(steps[1].next, kStateDeMux);
  const auto firstFlush =
      std::find_if(steps.begin(), steps.end(), [](const TraceStep& step) { return step.next == kStateFlush; });
  ASSERT_NE(firstFlush, steps.end());
  for (auto step = steps.begin() + 1; step != firstFlush; ++step) {
    EXPECT_GE(step->next, kStateDeMux);
    EXPECT_LE(step->next, kStateMux);
  }
  for (auto step = firstFlush; step != steps.end() - 1; ++step) {
    EXPECT_GE(step->next, kStateDeCode);
    EXPECT_LE(step->next, kStateFlush);
  }
  EXPECT_EQ(FlushedStreams(steps), (std::vector<int>{kSlotVideo, kSlotAudio}));
  EXPECT_EQ(steps.back().next, kStateEnd);
}

TEST(EdgeInputs, AStepWithoutAStateObjectThrows) {
  TempFolder folder;
  const std::string input = folder.File("in.mp4");
  ASSERT_TRUE(MakeSyncInput(input));
  TraceHook trace([](MCStateContext& context, int call) {
    if (call == 3) context.nextStateId = kStateEnd + 2;
  });
  try {
    Convert(input, folder.File("out.mkv"), MCConvertJob{}, &trace);
    ADD_FAILURE() << "no exception";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "invalid map<K, T> key");
  }
}

}  // namespace

// A run aborted from another thread stops after the step in hand and, resumed, finishes the same
// file in full; a run whose input can no longer be read ends instead of reading for ever.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "tests/engine/media/support/TempFolder.h"
#include "tests/mediaconvert/state/state_media.h"
#include "tests/support/media_check.h"

namespace {

constexpr double kAacFrameSeconds = 1024.0 / 48000;

struct AbortRow {
  const char* name;
  // Whether to abort before the step the loop is about to take.
  std::function<bool(const MCStateContext&, int call)> when;
};

const AbortRow kAbortPoints[] = {
    {"BeforeTheFirstPacket", [](const MCStateContext&, int call) { return call == 2; }},
    {"BeforeDecodingAPicture",
     [](const MCStateContext& context, int call) {
       return call > 100 && context.nextStateId == kStateDeCode && context.currentStreamType == kSlotVideo;
     }},
    {"BeforeEncodingSound",
     [](const MCStateContext& context, int call) {
       return call > 300 && context.nextStateId == kStateEnCode && context.currentStreamType == kSlotAudio;
     }},
    {"WhileDraining", [](const MCStateContext& context, int) { return context.currentStateId == kStateFlush; }},
};

class AbortAndResume : public testing::TestWithParam<AbortRow> {};

TEST_P(AbortAndResume, StopsAfterTheStepAndFinishesTheWholeFile) {
  TempFolder folder;
  const std::string input = folder.File("in.mp4");
  const std::string output = folder.File("out.mkv");
  ASSERT_TRUE(MakeSyncInput(input));
  MCConvertJob job;
  job.streamCopyAllowed = false;
  MCStateContext context(job, input, output);
  int abortedAt = 0;
  TraceHook trace([&](MCStateContext& running, int call) {
    if (abortedAt == 0 && GetParam().when(running, call)) {
      abortedAt = call;
      std::thread other([&running] { running.Abort(); });
      other.join();
    }
  });
  context.SetHook(&trace);
  EXPECT_EQ(context.Run(), 0);
  ASSERT_GT(abortedAt, 0);
  EXPECT_EQ(trace.steps.size(), static_cast<std::size_t>(abortedAt));
  EXPECT_FALSE(context.Running());

  context.Resume();
  EXPECT_EQ(context.Run(), 0) << context.error.functionName << ": " << context.error.errorText;
  EXPECT_EQ(trace.steps.back().next, kStateEnd);
  const MediaCheck media = CheckMedia(output);
  EXPECT_EQ(media.videoFrames, 75);
  EXPECT_EQ(media.decodeErrors, 0);
  EXPECT_NEAR(media.audioSeconds, 3, kFrame + kAacFrameSeconds);
}

INSTANTIATE_TEST_SUITE_P(Table, AbortAndResume, testing::ValuesIn(kAbortPoints),
                         [](const testing::TestParamInfo<AbortRow>& info) { return std::string(info.param.name); });

TEST(UnreadableInput, EndsTheRunWithTheReadError) {
  TempFolder folder;
  const std::string input = folder.File("in.mp4");
  ASSERT_TRUE(MakeSyncInput(input));
  // Stopping the reader for good makes every later read fail.
  TraceHook trace([](MCStateContext& context, int call) {
    if (call == 2) context.demuxer->Abort();
  });
  const RunOutcome outcome = Convert(input, folder.File("out.mkv"), MCConvertJob{}, &trace);
  EXPECT_EQ(outcome.code, AVERROR_EXIT);
  EXPECT_EQ(outcome.error.functionName, "MCDeMuxerBase::GetStreamPacket");
  EXPECT_EQ(trace.steps.back().next, kStateEnd);
}

}  // namespace

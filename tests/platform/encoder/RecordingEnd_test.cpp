// Where a recording's streams end: at a stop's moment, at a duration limit, whichever comes first.
#include <gtest/gtest.h>

#include "platform/encoder/RecordingEnd.h"

using encoder::RecordingEnd;

namespace {

constexpr int kRate = 48000;
constexpr std::uint64_t kMs = 1000000;

TEST(RecordingEnd, AStopBeforeTheFirstFrameStillTakesThatFrameAndTheSoundUnderIt) {
  RecordingEnd end(true, true, 0, 0, kRate, 30, 1);
  end.StopAt(100 * kMs);
  EXPECT_TRUE(end.TakeFrame(0, 120 * kMs));
  EXPECT_FALSE(end.TakeFrame(1, 153 * kMs));
  // The sound that comes once the picture has ended covers its one frame: 1600 samples at 48 kHz.
  EXPECT_EQ(end.TakeSamples(0, 90 * kMs, 2048), 1600);
  EXPECT_TRUE(end.Reached());
}

}  // namespace

TEST(RecordingEnd, AStopCutsSoundAtItsMomentAndVideoBeforeTheFirstFrameAtOrPastIt) {
  RecordingEnd end(true, true, 0, 0, kRate, 30, 1);
  end.StopAt(1000 * kMs);
  // Sound captured before the stop still arrives after it and is taken.
  EXPECT_EQ(end.TakeSamples(0, 900 * kMs, 1024), 1024);
  EXPECT_TRUE(end.TakeFrame(29, 966 * kMs));
  EXPECT_FALSE(end.Reached());
  // The chunk that straddles the stop is cut at it: 10 ms of 48 kHz sound.
  EXPECT_EQ(end.TakeSamples(1024, 990 * kMs, 1024), 480);
  EXPECT_TRUE(end.PartlyEnded());
  EXPECT_EQ(end.TakeSamples(1504, 1000 * kMs, 1024), 0);
  EXPECT_FALSE(end.TakeFrame(30, 1000 * kMs));
  EXPECT_TRUE(end.Reached());
  EXPECT_FALSE(end.ByLimit());
}

// The frame before the stop runs on past it; sound that comes once the picture has ended covers it.
TEST(RecordingEnd, SoundAfterThePictureEndedCoversTheLastFrame) {
  RecordingEnd end(true, true, 0, 0, kRate, 30, 1);
  end.StopAt(1010 * kMs);
  EXPECT_TRUE(end.TakeFrame(30, 1000 * kMs));
  EXPECT_FALSE(end.TakeFrame(31, 1033 * kMs));
  // 31 frames: 1033.3 ms, sample 49600; not 10 ms past 1000 ms as the stop alone would give.
  EXPECT_EQ(end.TakeSamples(48000, 1000 * kMs, 2048), 1600);
  EXPECT_TRUE(end.Reached());
}

TEST(RecordingEnd, ALimitCountsFramesAndSamplesAndWhicheverComesFirstEnds) {
  struct Case {
    const char* name;
    std::uint64_t stopAt;  // 0: none
    std::int64_t lastFrame;  // the last frame taken
    int samplesOfLastChunk;  // taken of the chunk at sample 47104 (981.3 ms)
    bool byLimit;
  };
  // A one-second limit at 30 fps: frames 0..29, samples 0..47999.
  for (const Case& c : {Case{"limit only", 0, 29, 896, true}, Case{"stop after the limit", 2000 * kMs, 29, 896, false},
                        Case{"stop before the limit", 500 * kMs, 14, 0, false}}) {
    RecordingEnd end(true, true, 30, kRate, kRate, 30, 1);
    if (c.stopAt) end.StopAt(c.stopAt);
    std::int64_t frame = 0;
    while (end.TakeFrame(frame, static_cast<std::uint64_t>(frame) * 1000 * kMs / 30)) ++frame;
    EXPECT_EQ(frame - 1, c.lastFrame) << c.name;
    EXPECT_EQ(end.TakeSamples(47104, 47104 * 1000 * kMs / kRate, 1024), c.samplesOfLastChunk) << c.name;
    EXPECT_TRUE(end.Reached()) << c.name;
    EXPECT_EQ(end.ByLimit(), c.byLimit) << c.name;
  }
}

TEST(RecordingEnd, AStreamThatIsNotRecordedHasEndedAlready) {
  RecordingEnd soundOnly(false, true, 0, 0, kRate, 30, 1);
  EXPECT_FALSE(soundOnly.PartlyEnded());
  soundOnly.StopAt(100 * kMs);
  EXPECT_EQ(soundOnly.TakeSamples(0, 95 * kMs, 1024), 240);
  EXPECT_TRUE(soundOnly.Reached());
}

#include "platform/encoder/FramePlacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::uint64_t kFrameNs = 33'333'333;

// One step of a recording as the writer sees it.
struct Step {
  enum Kind { kFrame, kPause, kResume } kind;
  // In frames: the capture time of a frame, or the time a pause names for its start or end.
  long long frame;
};

struct Case {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::int64_t> places;  // of the frames, in order; -1: not recorded
};

std::uint64_t At(long long frame) { return static_cast<std::uint64_t>(1'000'000'000 + frame * kFrameNs); }

// The frames from the first to the last frame less the paused ones among them.
long long RecordedFrames(const std::vector<Step>& steps) {
  long long first = -1, last = 0, paused = 0, pauseStart = 0;
  for (const Step& s : steps) {
    if (s.kind == Step::kFrame) {
      if (first < 0) first = s.frame;
      last = s.frame;
    }
    if (s.kind == Step::kPause) pauseStart = s.frame;
    if (s.kind == Step::kResume) paused += s.frame - pauseStart;
  }
  return last - first - paused;
}

TEST(FramePlacer, FramesKeepTheirTimeAndOnlyThePausedStretchIsTakenOut) {
  using S = Step;
  const Case cases[] = {
      {"steady", {{S::kFrame, 0}, {S::kFrame, 1}, {S::kFrame, 2}}, {0, 1, 2}},
      {"two frames lost", {{S::kFrame, 0}, {S::kFrame, 1}, {S::kFrame, 4}, {S::kFrame, 5}}, {0, 1, 4, 5}},
      {"a pause of ten frames",
       {{S::kFrame, 0}, {S::kFrame, 1}, {S::kPause, 2}, {S::kResume, 12}, {S::kFrame, 12}, {S::kFrame, 13}},
       {0, 1, 2, 3}},
      {"frames in flight arrive after the pause began",
       {{S::kFrame, 0}, {S::kPause, 3}, {S::kFrame, 1}, {S::kFrame, 2}, {S::kResume, 9}, {S::kFrame, 9}},
       {0, 1, 2, 3}},
      {"a frame lost just before the pause",
       {{S::kFrame, 0}, {S::kFrame, 1}, {S::kFrame, 2}, {S::kPause, 6}, {S::kFrame, 3}, {S::kFrame, 5},
        {S::kResume, 51}, {S::kFrame, 51}, {S::kFrame, 52}},
       {0, 1, 2, 3, 5, 6, 7}},
      {"the first frame after the resume lost",
       {{S::kFrame, 0}, {S::kFrame, 1}, {S::kPause, 2}, {S::kResume, 20}, {S::kFrame, 21}, {S::kFrame, 22}},
       {0, 1, 3, 4}},
      {"frames lost on both sides of a long pause",
       {{S::kFrame, 0}, {S::kPause, 5}, {S::kFrame, 1}, {S::kFrame, 4}, {S::kResume, 95}, {S::kFrame, 98},
        {S::kFrame, 99}},
       {0, 1, 4, 8, 9}},
      {"the end arrives after frames from after it",
       {{S::kFrame, 0}, {S::kPause, 1}, {S::kFrame, 40}, {S::kFrame, 41}, {S::kResume, 40}, {S::kFrame, 42}},
       {0, 1, 2, 3}},
      {"two pauses with a loss before each",
       {{S::kFrame, 0}, {S::kFrame, 1}, {S::kPause, 4}, {S::kFrame, 3}, {S::kResume, 30}, {S::kFrame, 30},
        {S::kFrame, 31}, {S::kPause, 34}, {S::kFrame, 33}, {S::kResume, 70}, {S::kFrame, 70}},
       {0, 1, 3, 4, 5, 7, 8}},
      {"frames from inside the pause come once it has ended",
       {{S::kFrame, 0}, {S::kFrame, 1}, {S::kPause, 2}, {S::kResume, 12}, {S::kFrame, 10}, {S::kFrame, 11},
        {S::kFrame, 12}, {S::kFrame, 13}},
       {0, 1, -1, -1, 2, 3}},
      {"a pause that dropped no frame",
       {{S::kFrame, 0}, {S::kPause, 1}, {S::kResume, 1}, {S::kFrame, 1}, {S::kFrame, 2}, {S::kFrame, 3},
        {S::kFrame, 4}, {S::kFrame, 7}},
       {0, 1, 2, 3, 4, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    encoder::FramePlacer placer(kFrameNs);
    std::vector<std::int64_t> places;
    for (const Step& s : c.steps) {
      if (s.kind == S::kFrame) places.push_back(placer.Place(At(s.frame)).value_or(-1));
      if (s.kind == S::kPause) placer.PauseBegan(At(s.frame));
      if (s.kind == S::kResume) placer.PauseEnded(At(s.frame));
    }
    EXPECT_EQ(places, c.places);
    // The picture covers the recording less the paused stretches.
    EXPECT_NEAR(places.back(), RecordedFrames(c.steps), 1);
  }
}

}  // namespace

// Sound is cut by the same pauses as the picture, to the nanosecond, whichever way a block of it
// lies against them; a pause with no end yet keeps everything after its start out, and a pause
// named twice is one pause.
TEST(FramePlacer, SoundIsKeptOnlyOutsideThePauses) {
  using Stretches = std::vector<std::pair<std::uint64_t, std::uint64_t>>;
  encoder::FramePlacer placer(kFrameNs);
  placer.PauseBegan(1000);
  placer.PauseEnded(2000);
  placer.PauseBegan(1000);  // named once more, by sound that came before the resume was signalled
  placer.PauseBegan(3000);
  placer.PauseEnded(3500);
  placer.PauseBegan(5000);
  const struct {
    std::uint64_t from, to;
    Stretches kept;
  } cases[] = {
      {100, 900, {{100, 900}}},                        // before every pause
      {900, 1100, {{900, 1000}}},                      // over a pause's start
      {1200, 1800, {}},                                // inside a pause
      {1900, 2100, {{2000, 2100}}},                    // over a pause's end
      {900, 2100, {{900, 1000}, {2000, 2100}}},        // over a whole pause
      {2500, 4000, {{2500, 3000}, {3500, 4000}}},      // over another
      {800, 4000, {{800, 1000}, {2000, 3000}, {3500, 4000}}},
      {4900, 6000, {{4900, 5000}}},                    // into the pause that has not ended
      {7000, 8000, {}},                                // after its start
  };
  for (const auto& c : cases) EXPECT_EQ(placer.RecordedStretches(c.from, c.to), c.kept) << c.from << "–" << c.to;
}

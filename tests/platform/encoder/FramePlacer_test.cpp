#include "platform/encoder/FramePlacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::uint64_t kFrameNs = 33'333'333;

// One step of a recording as the writer sees it.
struct Step {
  enum Kind { kFrame, kPause, kResume } kind;
  long long frame;  // the frame time it happens at, in frames
};

struct Case {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::int64_t> places;  // of the frames, in order
};

TEST(FramePlacer, FramesKeepTheirTimeAndOnlyAPausesGapIsClosedUp) {
  using S = Step;
  const Case cases[] = {
      {"steady", {{S::kFrame, 0}, {S::kFrame, 1}, {S::kFrame, 2}}, {0, 1, 2}},
      {"two frames lost", {{S::kFrame, 0}, {S::kFrame, 1}, {S::kFrame, 4}, {S::kFrame, 5}}, {0, 1, 4, 5}},
      {"a pause of ten frames",
       {{S::kFrame, 0}, {S::kFrame, 1}, {S::kPause, 1}, {S::kResume, 12}, {S::kFrame, 12}, {S::kFrame, 13}},
       {0, 1, 2, 3}},
      {"frames in flight arrive after the pause began",
       {{S::kFrame, 0}, {S::kPause, 0}, {S::kFrame, 1}, {S::kFrame, 2}, {S::kResume, 9}, {S::kFrame, 9}},
       {0, 1, 2, 3}},
      {"a pause that dropped nothing leaves a later loss its time",
       {{S::kFrame, 0}, {S::kPause, 0}, {S::kResume, 1}, {S::kFrame, 1}, {S::kFrame, 2}, {S::kFrame, 3},
        {S::kFrame, 4}, {S::kFrame, 7}},
       {0, 1, 2, 3, 4, 7}},
      {"a second pause closes its own gap",
       {{S::kFrame, 0}, {S::kPause, 0}, {S::kResume, 5}, {S::kFrame, 5}, {S::kFrame, 6}, {S::kPause, 6},
        {S::kResume, 20}, {S::kFrame, 20}},
       {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    encoder::FramePlacer placer(kFrameNs);
    std::vector<std::int64_t> places;
    for (const Step& s : c.steps) {
      const auto at = static_cast<std::uint64_t>(1'000'000'000 + s.frame * kFrameNs);
      if (s.kind == S::kFrame) places.push_back(placer.Place(at));
      if (s.kind == S::kPause) placer.PauseBegan();
      if (s.kind == S::kResume) placer.PauseEnded(at);
    }
    EXPECT_EQ(places, c.places);
  }
}

}  // namespace

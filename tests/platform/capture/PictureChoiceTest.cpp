#include "platform/capture/picture_choice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Four slots as the monitor capture keeps them; {0, 0} is a slot without a picture (empty, or
// being grabbed into anew). Times in milliseconds, frames at 100, 133, 166, ...
TEST(PictureChoice, AFrameDrawsTheScreenOfItsOwnTimeAndNeverAnOlderOneThanTheFrameBefore) {
  const struct {
    const char* what;
    std::vector<KeptPicture> kept;
    std::uint64_t drawn;
    std::uint64_t frameTime;
    int expected;
  } cases[] = {
      {"nothing grabbed yet: nothing to draw", {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, 0, 100, kKeepDrawn},
      {"the first picture, grabbed after the frame, comes first", {{0, 0}, {2, 120}, {1, 110}, {0, 0}}, 0, 100, 2},
      {"the picture grabbed last by the frame's time", {{1, 90}, {2, 98}, {0, 0}, {0, 0}}, 0, 100, 1},
      {"a late render draws its frame's screen, not the newer ones", {{3, 150}, {1, 90}, {2, 125}, {4, 180}}, 1,
       133, 2},
      {"the picture drawn last stands until a newer one is due", {{1, 90}, {2, 140}, {0, 0}, {0, 0}}, 1, 133,
       kKeepDrawn},
      {"every picture grabbed after the frame: the one drawn stands", {{3, 150}, {0, 0}, {2, 140}, {0, 0}}, 1, 133,
       kKeepDrawn},
      // The slot of the picture drawn last is grabbed into anew while an older picture is still kept.
      {"an older picture than the one drawn is never drawn again", {{0, 0}, {4, 120}, {0, 0}, {0, 0}}, 5, 166,
       kKeepDrawn},
      {"nor one older among newer ones after the frame", {{4, 120}, {0, 0}, {6, 170}, {7, 200}}, 5, 166, kKeepDrawn},
      {"a newer picture by the frame's time than the one drawn", {{4, 120}, {5, 130}, {6, 160}, {0, 0}}, 5, 166, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PictureForFrame(c.kept, c.drawn, c.frameTime), c.expected) << c.what;
  }
}

}  // namespace

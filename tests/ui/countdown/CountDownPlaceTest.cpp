// Where the countdown goes on a monitor of the engine's list, and on the primary monitor when the
// list lacks the index; the scale at which it fits over a small region.
#include <gtest/gtest.h>

#include "ui/countdown/countdown_place.h"

namespace {

TEST(CountDownPlace, CentresByIntegerHalvesOnTheListedMonitorOrThePrimaryOne) {
  const std::map<int, RECT> monitors{{0, RECT{0, 0, 1920, 1080}}, {1, RECT{1920, 0, 3840, 1080}}};
  const RECT primary{0, 0, 1920, 1080};
  struct Case {
    int index;
    SIZE size;
    POINT origin;
  } const cases[] = {
      {1, SIZE{301, 251}, POINT{1920 + 809, 414}},  // odd leftovers round down
      {0, SIZE{300, 250}, POINT{810, 415}},
      {7, SIZE{300, 250}, POINT{810, 415}},          // not listed: the primary monitor
      {1, SIZE{2000, 1100}, POINT{1920 - 40, -10}},  // larger than the monitor: spills evenly
  };
  for (const Case& c : cases) {
    const POINT origin = CountDownOrigin(monitors, c.index, primary, c.size);
    EXPECT_EQ(origin.x, c.origin.x) << c.index;
    EXPECT_EQ(origin.y, c.origin.y) << c.index;
  }
}

// The count is 262 × 270 at 100 %, 524 × 540 at 200 %.
TEST(CountDownPlace, OverASmallRegionItShrinksToFitButNeverUnderOneHundredPercent) {
  struct Case {
    const char* what;
    SIZE size;
    int scale;
    SIZE area;
    int fitted;
  } const cases[] = {
      {"fits at the desktop's scale", SIZE{524, 540}, 200, SIZE{1920, 1080}, 200},
      {"640 x 480 at 200 %: as tall as the region holds", SIZE{524, 540}, 200, SIZE{640, 480}, 177},
      {"too narrow rather than too low", SIZE{393, 405}, 150, SIZE{300, 1000}, 114},
      {"smaller than the count at 100 %", SIZE{524, 540}, 200, SIZE{200, 200}, 100},
      {"at 100 % it stays", SIZE{262, 270}, 100, SIZE{200, 200}, 100},
      {"exactly as large", SIZE{393, 405}, 150, SIZE{393, 405}, 150},
  };
  for (const Case& c : cases) {
    const int fitted = CountDownScaleToFit(c.size, c.scale, c.area);
    EXPECT_EQ(fitted, c.fitted) << c.what;
    if (fitted > 100) {
      EXPECT_LE(c.size.cx * fitted / c.scale, c.area.cx) << c.what;
      EXPECT_LE(c.size.cy * fitted / c.scale, c.area.cy) << c.what;
    }
  }
}

}  // namespace

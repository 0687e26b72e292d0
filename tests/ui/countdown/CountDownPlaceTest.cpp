// Where the countdown goes on a monitor of the engine's list, and on the primary monitor when the
// list lacks the index.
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

}  // namespace

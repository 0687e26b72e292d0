#include <gtest/gtest.h>

#include "foundation/kitutil/rect_scaling.h"

namespace {

bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(ClampRectInto, MovesInsideKeepingSizeOrRefusesWhatIsTooLarge) {
  struct Case {
    RECT rc;
    RECT bounds;
    int result;
    RECT want;
  };
  const Case cases[] = {
      {{10, 10, 60, 60}, {20, 0, 200, 200}, 1, {20, 10, 70, 60}},
      {{190, 150, 260, 260}, {0, 0, 200, 200}, 1, {130, 90, 200, 200}},
      {{-50, -50, -10, -10}, {0, 0, 100, 100}, 1, {0, 0, 40, 40}},
      {{0, 0, 200, 200}, {0, 0, 200, 200}, 1, {0, 0, 200, 200}},
      {{0, 0, 300, 50}, {0, 0, 200, 200}, 0, {0, 0, 300, 50}},   // wider than the bounds
      {{500, 0, 550, 201}, {0, 0, 200, 200}, 0, {500, 0, 550, 201}},  // taller
  };
  for (const Case& c : cases) {
    RECT rc = c.rc;
    EXPECT_EQ(ClampRectInto(rc, c.bounds), c.result) << c.rc.left << "," << c.rc.top;
    EXPECT_TRUE(rc == c.want) << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
  }
}

TEST(ScalePercent, RoundsHalfUp) {
  struct Case {
    int value;
    int percent;
    int want;
  };
  const Case cases[] = {{15, 150, 23}, {10, 125, 13}, {7, 125, 9}, {100, 100, 100},
                        {0, 300, 0},   {-15, 150, -22}, {24, 175, 42}};
  for (const Case& c : cases) EXPECT_EQ(ScalePercent(c.value, c.percent), c.want) << c.value << " at " << c.percent;
}

}  // namespace

// Where the magnifier goes and what it enlarges, on the test desktop's two 1920 × 1080 monitors.
#include <gtest/gtest.h>

#include "ui/magnifier/magnifier_geometry.h"

namespace {

const RECT kDesktop{0, 0, 3840, 1080};

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(MagnifierGeometry, TheWindowSitsBelowRightOfThePointerAndFlipsAtTheFarEdges) {
  struct Case {
    const char* what;
    POINT cursor;
    int side, zoom;
    POINT at;
  } const cases[] = {
      {"middle", {600, 400}, 120, 2, {630, 430}},
      {"top-left corner", {0, 0}, 120, 2, {30, 30}},
      {"right edge of the second monitor", {3835, 500}, 120, 2, {3685, 530}},
      {"bottom edge", {600, 1075}, 120, 2, {630, 925}},
      {"bottom-right corner", {3839, 1079}, 120, 2, {3689, 929}},
      {"150 %", {600, 400}, 180, 3, {630, 430}},
      {"just fits on the right", {3690, 500}, 120, 2, {3720, 530}},
  };
  for (const Case& c : cases) {
    const POINT at = PlaceMagnifier(c.cursor, c.side, c.zoom, kDesktop);
    EXPECT_EQ(at.x, c.at.x) << c.what;
    EXPECT_EQ(at.y, c.at.y) << c.what;
  }
}

TEST(MagnifierGeometry, TheGrabIsCutAtTheScreenAndThePictureStaysBesideThePointer) {
  const RECT control{0, 0, 120, 120};
  struct Case {
    const char* what;
    POINT cursor;
    int zoom;
    RECT grab, dest;
  } const cases[] = {
      {"middle", {600, 400}, 2, {570, 370, 630, 430}, {0, 0, 120, 120}},
      {"top-left corner: lower-right part", {0, 0}, 2, {0, 0, 30, 30}, {60, 60, 120, 120}},
      {"left edge only", {10, 400}, 2, {0, 370, 40, 430}, {40, 0, 120, 120}},
      {"right edge: left part", {3830, 400}, 2, {3800, 370, 3840, 430}, {0, 0, 80, 120}},
      {"bottom edge: upper part", {600, 1070}, 2, {570, 1040, 630, 1080}, {0, 0, 120, 80}},
      {"zoom 3 grabs a smaller square", {600, 400}, 3, {587, 387, 613, 413}, {0, 0, 120, 120}},
  };
  for (const Case& c : cases) {
    const MagnifierGrab plan = PlanMagnifierGrab(c.cursor, control, c.zoom, kDesktop);
    EXPECT_TRUE(Same(plan.grab, c.grab)) << c.what << ": grab " << plan.grab.left << "," << plan.grab.top << ","
                                         << plan.grab.right << "," << plan.grab.bottom;
    EXPECT_TRUE(Same(plan.dest, c.dest)) << c.what << ": dest " << plan.dest.left << "," << plan.dest.top << ","
                                         << plan.dest.right << "," << plan.dest.bottom;
  }
}

TEST(MagnifierGeometry, DesignLengthsRoundAtTheKitScale) {
  struct Case {
    int length, scale, pixels;
  } const cases[] = {{120, 100, 120}, {120, 150, 180}, {120, 125, 150}, {2, 150, 3}, {2, 125, 3}, {2, 200, 4}, {2, 175, 4}};
  for (const Case& c : cases) EXPECT_EQ(ScaleLength(c.length, c.scale), c.pixels) << c.length << " at " << c.scale;
}

}  // namespace

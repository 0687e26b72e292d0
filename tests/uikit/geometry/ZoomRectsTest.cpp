#include <gtest/gtest.h>

#include <cstdlib>

#include "uikit/geometry/zoom_rects.h"

namespace {

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

::testing::AssertionResult IsRect(const RECT& got, const RECT& want) {
  if (Same(got, want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << got.left << ", " << got.top << ", " << got.right << ", "
                                       << got.bottom << ") instead of (" << want.left << ", " << want.top
                                       << ", " << want.right << ", " << want.bottom << ")";
}

constexpr RECT kFullHd{0, 0, 1920, 1080};

TEST(ZoomRects, SquareIsCutAtTheBoundsNeverShifted) {
  struct Case {
    POINT pt;
    int half;
    RECT want;
  };
  const Case cases[] = {
      {{960, 540}, 100, {860, 440, 1060, 640}},  // inside: full 2d square
      {{5, 500}, 100, {0, 400, 105, 600}},       // near the left edge: narrower
      {{-300, 500}, 100, {0, 400, 0, 600}},      // far outside: zero width on the left edge
      {{1900, 1070}, 50, {1850, 1020, 1920, 1080}},
      {{2500, -400}, 100, {1920, 0, 1920, 0}},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(IsRect(ClampSquareToBounds(c.pt, c.half, kFullHd), c.want)) << c.pt.x << "," << c.pt.y;
}

TEST(ZoomRects, TargetEdgeFollowsTheCutSide) {
  struct Case {
    RECT source, target;
    int factor;
    RECT want;
  };
  const Case cases[] = {
      {{0, 400, 105, 600}, {0, 0, 400, 400}, 2, {190, 0, 400, 400}},        // cut on the left
      {{1850, 400, 1920, 600}, {0, 0, 400, 400}, 2, {0, 0, 140, 400}},      // cut on the right
      {{860, 0, 1060, 70}, {0, 0, 400, 400}, 2, {0, 260, 400, 400}},        // cut at the top
      {{860, 1000, 1060, 1080}, {0, 0, 400, 400}, 3, {0, 0, 400, 240}},     // cut at the bottom
      {{860, 440, 1060, 640}, {10, 20, 410, 420}, 2, {10, 20, 410, 420}},   // inside: unchanged
      {{0, 0, 1920, 1080}, {10, 10, 50, 50}, 1, {-1870, -1030, 50, 50}},    // both edges: low one wins
  };
  for (const Case& c : cases)
    EXPECT_TRUE(IsRect(AdjustRectAtBounds(c.source, c.target, kFullHd, c.factor), c.want));
}

TEST(ZoomRects, MonitorOfUnreadableInformationAddsNothing) {
  RECT bounds{-5, -6, 7, 8};
  EXPECT_EQ(UnionMonitorRectsProc(reinterpret_cast<HMONITOR>(static_cast<UINT_PTR>(999)), nullptr, nullptr,
                                  reinterpret_cast<LPARAM>(&bounds)),
            TRUE);
  EXPECT_TRUE(IsRect(bounds, RECT{-5, -6, 7, 8}));
}

TEST(ZoomRects, UnionCoversEveryMonitorOfTheDesktop) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
  RECT bounds{0, 0, 0, 0};
  ASSERT_TRUE(EnumDisplayMonitors(nullptr, nullptr, UnionMonitorRectsProc, reinterpret_cast<LPARAM>(&bounds)));
  // The test server has two 1920x1080 monitors side by side.
  EXPECT_TRUE(IsRect(bounds, RECT{0, 0, 3840, 1080}));
}

}  // namespace

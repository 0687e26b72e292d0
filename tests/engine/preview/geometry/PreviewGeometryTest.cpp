#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/preview/geometry/preview_geometry.h"

namespace {

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Show(const RECT& r) {
  return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + "}";
}

}  // namespace

TEST(PreviewGeometry, FitsSceneCentredWithAspectKept) {
  struct Case {
    int sw, sh, ww, wh;
    int x, y;
    float scale;
  } cases[] = {
      {1920, 1080, 800, 600, 0, 75, 800.0f / 1920},    // fills the width
      {1920, 1080, 1000, 400, 145, 0, 400.0f / 1080},  // fills the height: shown 711 wide
      {320, 180, 320, 180, 0, 0, 1.0f},
      {100, 100, 301, 100, 100, 0, 1.0f},  // odd width: integer halves
      // Nothing to fit: no division by zero, and points map back finitely.
      {0, 0, 800, 600, 0, 0, 1.0f},
      {1920, 1080, 0, 0, 0, 0, 1.0f},
      {1920, 0, 800, 600, 0, 0, 1.0f},
  };
  for (const Case& c : cases) {
    SceneFit fit = FitSceneInWindow(c.sw, c.sh, c.ww, c.wh);
    SCOPED_TRACE(std::to_string(c.sw) + "x" + std::to_string(c.sh) + " in " + std::to_string(c.ww) + "x" +
                 std::to_string(c.wh));
    EXPECT_EQ(fit.xOffset, c.x);
    EXPECT_EQ(fit.yOffset, c.y);
    EXPECT_FLOAT_EQ(fit.scale, c.scale);
    ScenePoint p = WindowToScene(fit, 10, 10);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  }
}

TEST(PreviewGeometry, WindowPointsMapToScenePoints) {
  SceneFit fit = FitSceneInWindow(1920, 1080, 800, 600);
  ScenePoint p = WindowToScene(fit, 400, 75 + 225);
  EXPECT_FLOAT_EQ(p.x, 960.0f);
  EXPECT_FLOAT_EQ(p.y, 540.0f);
}

TEST(PreviewGeometry, HandleFlagsFollowRotationAndMirroring) {
  struct Case {
    HandleFlags flags;
    int rotation;
    bool flipH, flipV;
    HandleFlags expected;
  } cases[] = {
      {5, 0, false, false, 5},   {5, 90, false, false, 6},   {5, 180, false, false, 10},
      {5, 270, false, false, 9}, {5, 0, true, false, 6},     {5, 0, false, true, 9},
      {5, 45, false, false, 0},  {5, -90, false, false, 0},  {5, 450, false, false, 6},
      {1, 90, false, false, 4},  {2, 90, false, false, 8},   {4, 270, false, false, 1},
      {8, 270, false, false, 2}, {16, 0, false, false, 16},  {0, 90, true, true, 0},
      // A quarter turn swaps which mirroring applies to which axis.
      {1, 90, true, false, 8},   {1, 90, false, true, 4},    {10, 180, true, true, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RotateAlignFlags(c.flags, c.rotation, c.flipH, c.flipV), c.expected)
        << "flags " << c.flags << " rotation " << c.rotation << " flips " << c.flipH << c.flipV;
  }
}

TEST(PreviewGeometry, DraggedEdgesGiveNewRectangles) {
  const RECT old{100, 50, 260, 140};  // 160 x 90, ratio 16 : 9
  struct Case {
    const char* what;
    HandleFlags flags;
    float x, y;
    bool keep;
    RECT expected;
  } cases[] = {
      {"free left", 1, 80.0f, 0.0f, false, {80, 50, 260, 140}},
      {"free right-bottom", 10, 300.5f, 170.9f, false, {100, 50, 300, 170}},
      {"free top", 4, 0.0f, 20.0f, false, {100, 20, 260, 140}},
      {"free left past the canvas clamps at 0", 1, -30.0f, 0.0f, false, {0, 50, 260, 140}},
      {"free right past the canvas clamps at its width", 2, 400.0f, 0.0f, false, {100, 50, 320, 140}},
      {"free without a handle keeps the rectangle", 0, 5.0f, 5.0f, false, {100, 50, 260, 140}},
      {"keep left", 1, 100.0f - 16.0f, 0.0f, true, {84, 41, 260, 140}},
      {"keep left-top", 5, 180.0f, 0.0f, true, {180, 95, 260, 140}},
      {"keep right", 2, 276.0f, 0.0f, true, {100, 50, 276, 149}},
      {"keep right-bottom", 10, 180.0f, 999.0f, true, {100, 50, 180, 95}},
      {"keep top", 4, 0.0f, 32.0f, true, {68, 32, 260, 140}},
      {"keep bottom", 8, 0.0f, 158.0f, true, {100, 50, 292, 158}},
      {"keep right-top", 6, 276.0f, 0.0f, true, {100, 41, 276, 140}},
      {"keep left-bottom", 9, 84.0f, 0.0f, true, {84, 50, 260, 149}},
      // The followed side leaves the canvas: it is clamped and the moved side recomputed.
      {"keep left, top above the canvas", 1, 0.0f, 0.0f, true, {12, 0, 260, 140}},
      {"keep right, bottom below the canvas", 2, 320.0f, 0.0f, true, {100, 50, 320, 173}},
      {"keep top, left beyond the canvas", 4, 0.0f, 0.0f, true, {12, 0, 260, 140}},
      {"keep bottom, right beyond the canvas", 8, 0.0f, 180.0f, true, {100, 50, 320, 173}},
      // Past the opposite edge the moved edge stops short of it, the source upright.
      {"free left past the right", 1, 300.0f, 0.0f, false, {252, 50, 260, 140}},
      {"free right-bottom past the left-top", 10, 20.0f, 10.0f, false, {100, 50, 108, 58}},
      {"free top past the bottom", 4, 0.0f, 170.0f, false, {100, 132, 260, 140}},
      {"keep right past the left", 2, 10.0f, 0.0f, true, {100, 50, 108, 54}},
      {"keep left-top past the right", 5, 310.0f, 0.0f, true, {252, 136, 260, 140}},
      {"keep bottom past the top", 8, 0.0f, 0.0f, true, {100, 50, 114, 58}},
      {"keep without a handle", 0, 5.0f, 5.0f, true, {0, 0, 0, 0}},
      {"keep left and right at once", 3, 5.0f, 5.0f, true, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    RECT r = ResizeRectByAlign(c.flags, old, c.x, c.y, 1920, 1080, 320, 180, c.keep);
    EXPECT_TRUE(Same(r, c.expected)) << c.what << ": " << Show(r) << " wanted " << Show(c.expected);
  }
}

TEST(PreviewGeometry, KeepRatioOfASourceWithoutSizeResizesFreely) {
  const RECT old{10, 10, 10, 10};
  RECT r = ResizeRectByAlign(10, old, 50.0f, 40.0f, 0, 0, 320, 180, true);
  EXPECT_TRUE(Same(r, RECT{10, 10, 50, 40})) << Show(r);
}

TEST(PreviewGeometry, ResizeChangesScaleAndPositionByRotation) {
  SourceTransform base;
  base.x = 100.0f;
  base.y = 50.0f;
  base.scaleX = 0.5f;
  base.scaleY = 0.25f;
  const RECT before{100, 50, 200, 150};  // 100 x 100
  const RECT after{90, 40, 300, 200};    // 210 x 160: dl -10, dt -10, dr 100, db 50
  struct Case {
    int rotation;
    float sx, sy, x, y;
  } cases[] = {
      {0, 0.5f * 2.1f, 0.25f * 1.6f, 90.0f, 40.0f},
      {90, 0.5f * 1.6f, 0.25f * 2.1f, 200.0f, 40.0f},
      {180, 0.5f * 2.1f, 0.25f * 1.6f, 200.0f, 100.0f},
      {270, 0.5f * 1.6f, 0.25f * 2.1f, 90.0f, 100.0f},
      {45, 0.5f, 0.25f, 100.0f, 50.0f},
      {-90, 0.5f, 0.25f, 100.0f, 50.0f},
  };
  for (const Case& c : cases) {
    SourceTransform t = ResizeTransform(base, before, after, c.rotation);
    SCOPED_TRACE("rotation " + std::to_string(c.rotation));
    EXPECT_NEAR(t.scaleX, c.sx, 1e-5);
    EXPECT_NEAR(t.scaleY, c.sy, 1e-5);
    EXPECT_FLOAT_EQ(t.x, c.x);
    EXPECT_FLOAT_EQ(t.y, c.y);
  }
}

TEST(PreviewGeometry, ResizeKeepsScalesThatWouldBeZeroOrUndefined) {
  SourceTransform base;
  base.scaleX = 0.5f;
  base.scaleY = 0.25f;
  // A new width of 0 would give scale 0.
  SourceTransform flat = ResizeTransform(base, RECT{0, 0, 100, 100}, RECT{0, 0, 0, 50}, 0);
  EXPECT_FLOAT_EQ(flat.scaleX, 0.5f);
  EXPECT_FLOAT_EQ(flat.scaleY, 0.125f);
  // An old rectangle without width or height would divide by zero.
  SourceTransform empty = ResizeTransform(base, RECT{0, 0, 0, 0}, RECT{0, 0, 40, 30}, 0);
  EXPECT_FLOAT_EQ(empty.scaleX, 0.5f);
  EXPECT_FLOAT_EQ(empty.scaleY, 0.25f);
  EXPECT_FLOAT_EQ(empty.x, 0.0f);
}

TEST(PreviewGeometry, MovedSourceStopsFlushAtTheCanvasEdges) {
  struct Case {
    RECT rc;
    int dx, dy, ex, ey;
  } cases[] = {
      {{10, 10, 110, 60}, 5, 5, 5, 5},         // inside: unchanged
      {{10, 10, 110, 60}, -30, 0, -10, 0},     // left edge at 0
      {{10, 10, 110, 60}, 300, 0, 210, 0},     // right edge at 320
      {{10, 10, 110, 60}, 0, -40, 0, -10},     // top edge at 0
      {{10, 10, 110, 60}, 0, 200, 0, 120},     // bottom edge at 180
      {{0, 0, 400, 60}, 10, 0, -80, 0},        // wider than the canvas: its right edge wins
  };
  for (const Case& c : cases) {
    MoveStep s = ClampMoveToCanvas(c.rc, c.dx, c.dy, 320, 180);
    EXPECT_EQ(s.dx, c.ex) << Show(c.rc) << " by " << c.dx;
    EXPECT_EQ(s.dy, c.ey) << Show(c.rc) << " by " << c.dy;
  }
  EXPECT_TRUE(Same(OrderedRect(RECT{110, 60, 10, 10}), RECT{10, 10, 110, 60}));
}

TEST(PreviewGeometry, CursorsOfHandles) {
  struct Case {
    HandleFlags flags;
    HandleCursor cursor;
  } cases[] = {
      {0, HandleCursor::Arrow},     {1, HandleCursor::SizeWE},    {2, HandleCursor::SizeWE},
      {4, HandleCursor::SizeNS},    {8, HandleCursor::SizeNS},    {5, HandleCursor::SizeNWSE},
      {10, HandleCursor::SizeNWSE}, {6, HandleCursor::SizeNESW},  {9, HandleCursor::SizeNESW},
      {16, HandleCursor::SizeAll},  {3, HandleCursor::Unchanged}, {17, HandleCursor::Unchanged},
  };
  for (const Case& c : cases) EXPECT_EQ(CursorForHandle(c.flags), c.cursor) << c.flags;
}

TEST(PreviewGeometry, QuarterTurnsSwapSizes) {
  EXPECT_TRUE(SwapsSizeForRotation(90));
  EXPECT_TRUE(SwapsSizeForRotation(270));
  EXPECT_TRUE(SwapsSizeForRotation(450));
  EXPECT_FALSE(SwapsSizeForRotation(180));
  EXPECT_FALSE(SwapsSizeForRotation(-90));
  EXPECT_TRUE(NearlyEqual(1.0f, 1.01f, 0.01f));
  EXPECT_FALSE(NearlyEqual(1.0f, 1.02f, 0.01f));
}

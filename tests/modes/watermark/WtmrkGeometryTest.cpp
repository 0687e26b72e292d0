// Where watermarks land when the canvas differs from the one they were placed on.
#include <gtest/gtest.h>

#include "modes/watermark/wtmrk_geometry.h"

namespace {

constexpr RECT kReference{0, 0, 1920, 1080};

void ExpectRect(const RECT& actual, const RECT& expected) {
  EXPECT_EQ(actual.left, expected.left);
  EXPECT_EQ(actual.top, expected.top);
  EXPECT_EQ(actual.right, expected.right);
  EXPECT_EQ(actual.bottom, expected.bottom);
}

TEST(WtmrkGeometry, BoxKeepsItsNearestEdgeOrCentre) {
  struct Case {
    const char* what;
    RECT canvas;
    RECT placed;
    int bw, bh;
    float rx, ry;
    RECT expected;
  } cases[] = {
      // 20 from the right, 80 from the bottom: both far edges, scaled 1920 -> 1280.
      {"right and bottom", kReference, {1700, 900, 1900, 1000}, 133, 66, 1280.0f / 1920, 720.0f / 1080,
       {1133, 600, 1266, 666}},
      // 100 from the left, 500 from the right: the left edge; 10 from the top.
      {"left and top", kReference, {100, 10, 1420, 60}, 660, 25, 0.5f, 0.5f, {50, 5, 710, 30}},
      // Equally far from both sides: the centre stays the centre.
      {"centred", kReference, {860, 0, 1060, 50}, 100, 25, 0.5f, 0.5f, {430, 0, 530, 25}},
      // The right edge (120) as near as the centre (120), the top (100) as near as the centre:
      // centre both ways.
      {"edge ties the centre", kReference, {360, 100, 1800, 780}, 720, 340, 0.5f, 0.5f, {180, 50, 900, 390}},
      // On a canvas not at the origin, 50 from either side and from top and bottom, 100 from the
      // centre: left and bottom.
      {"left ties right, top ties bottom", {100, 100, 2020, 1180}, {50, 50, 1870, 1030}, 900, 490, 0.5f, 0.5f,
       {25, 25, 925, 515}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectRect(AnchorBox(c.canvas, c.placed, c.bw, c.bh, c.rx, c.ry), c.expected);
  }
}

TEST(WtmrkGeometry, ItemBoxFollowsTheRotationQuarter) {
  SourceTransform t;
  t.x = 500.9f;  // positions are truncated
  t.y = 300.2f;
  struct Case {
    float rotation;
    RECT expected;
  } cases[] = {
      {0.0f, {500, 300, 700, 400}}, {90.0f, {400, 300, 500, 500}},  {180.0f, {300, 200, 500, 300}},
      {270.0f, {500, 100, 600, 300}}, {271.0f, {500, 300, 700, 400}}, {-45.0f, {500, 300, 700, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    t.rotation = c.rotation;
    ExpectRect(ItemBoundingBox(t, 200, 100), c.expected);
  }
  // Crop comes off the source before the scale: (200 - 20 - 30) x 1.5 = 225, (100 - 0 - 10) x 0.5 = 45.
  t.rotation = 0.0f;
  t.cropLeft = 20;
  t.cropRight = 30;
  t.cropBottom = 10;
  t.scaleX = 1.5f;
  t.scaleY = 0.5f;
  ExpectRect(ItemBoundingBox(t, 200, 100), {500, 300, 725, 345});
}

TEST(WtmrkGeometry, TransformScalesByTheSmallerRatioAndMovesToTheAnchoredBox) {
  // A 200 x 100 picture 20 px from the right and 80 px from the bottom of 1920 x 1080.
  SourceTransform saved;
  saved.x = 1700;
  saved.y = 900;
  saved.rotation = 0;
  saved.cropTop = 4;
  const RECT box{1700, 900, 1900, 996};

  // Half as wide, three quarters as high: both scales shrink by one half.
  const SourceTransform t = ComputeWtmrkTransform(saved, box, 1920, 1080, 960, 810, 200, 100);
  EXPECT_FLOAT_EQ(t.scaleX, 0.5f);
  EXPECT_FLOAT_EQ(t.scaleY, 0.5f);
  EXPECT_EQ(t.cropTop, 4);
  // 100 x 48 box: right edge at 1900 x 0.5 = 950, bottom at 996 x 0.75 = 747.
  EXPECT_FLOAT_EQ(t.x, 850.0f);
  EXPECT_FLOAT_EQ(t.y, 699.0f);

  // Rotated by 90 degrees the box stands to the left of the position: it still ends at the edge.
  SourceTransform turned = saved;
  turned.x = 1900;
  turned.y = 800;
  turned.cropTop = 0;
  turned.rotation = 90;
  const SourceTransform r = ComputeWtmrkTransform(turned, RECT{1800, 800, 1900, 1000}, 1920, 1080, 960, 540, 200, 100);
  const RECT placed = ItemBoundingBox(r, 200, 100);
  ExpectRect(placed, {900, 400, 950, 500});
  EXPECT_FLOAT_EQ(r.rotation, 90.0f);
}

TEST(WtmrkGeometry, ReferenceCanvasWithoutSizeLeavesTheSavedPlacement) {
  SourceTransform saved;
  saved.x = 12.5f;
  saved.y = 7;
  saved.scaleX = 2;
  for (const auto& [w, h] : {std::pair{0, 1080}, std::pair{1920, 0}, std::pair{-5, -5}}) {
    const SourceTransform t = ComputeWtmrkTransform(saved, RECT{12, 7, 52, 27}, w, h, 1280, 720, 20, 20);
    EXPECT_FLOAT_EQ(t.x, 12.5f);
    EXPECT_FLOAT_EQ(t.y, 7.0f);
    EXPECT_FLOAT_EQ(t.scaleX, 2.0f);
  }
}

TEST(WtmrkGeometry, AWatermarkThatCannotBeSeenComesBackToItsSavedBoxElseTheCanvasEdge) {
  const RECT farOff{65536, 65536, 65636, 65586};
  const struct {
    const char* what;
    RECT box, saved;
    bool known;
    POINT shift;
  } cases[] = {
      {"seen where it is", {100, 100, 200, 150}, {700, 700, 800, 750}, true, {0, 0}},
      {"one pixel on the canvas", {-99, 1079, 1, 1129}, {0, 0, 0, 0}, true, {0, 0}},
      {"far off, saved box on the canvas", farOff, {300, 200, 400, 250}, true, {300 - 65536, 200 - 65536}},
      {"far off, saved box off too", farOff, {70000, 70000, 70100, 70050}, true, {1820 - 65536, 1030 - 65536}},
      {"far left and above, no saved box", {-5000, -700, -4900, -650}, {0, 0, 0, 0}, true, {5000, 700}},
      {"larger than the canvas", {3000, 50, 5000, 1250}, {0, 0, 0, 0}, true, {-3000, -50}},
      {"no known place, on the canvas", {0, 0, 100, 50}, {500, 600, 600, 650}, false, {500, 600}},
      {"no known place nor saved box", {0, 0, 100, 50}, {0, 0, 0, 0}, false, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const POINT shift = WtmrkShiftOntoCanvas(c.box, c.saved, 1920, 1080, c.known);
    EXPECT_EQ(shift.x, c.shift.x);
    EXPECT_EQ(shift.y, c.shift.y);
  }
}

}  // namespace

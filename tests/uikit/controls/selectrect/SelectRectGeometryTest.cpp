#include <gtest/gtest.h>

#include <limits>

#include "tests/uikit/controls/selectrect/rect_expect.h"
#include "uikit/controls/selectrect/select_rect_geometry.h"

using namespace SOUI;
using namespace SOUI::selrect;

namespace {

const CRect kSel(100, 100, 300, 200);
const CSize kHandle(10, 10);
const CRect kScreen(0, 0, 1920, 1080);
const Ratio k16by9{true, 16.0f, 9.0f};

TEST(SelectRectHitTest, HandlesThenInsideThenNothing) {
  struct Case {
    CPoint pt;
    int want;
  };
  const Case cases[] = {
      {{96, 150}, kHitLeft},  {{304, 154}, kHitRight},          {{196, 96}, kHitTop},
      {{204, 204}, kHitBottom}, {{96, 96}, kHitTop | kHitLeft}, {{304, 96}, kHitTop | kHitRight},
      {{96, 204}, kHitBottom | kHitLeft}, {{296, 196}, kHitBottom | kHitRight},
      {{150, 150}, kHitMove}, {{106, 150}, kHitMove},  // just past the left handle's box
      {{50, 50}, kHitNone},   {{300, 150 + 6}, kHitNone},  // beside the right handle, off the selection
  };
  for (const Case& c : cases) EXPECT_EQ(HitTest(kSel, kHandle, c.pt), c.want) << c.pt.x << "," << c.pt.y;
}

TEST(SelectRectHitTest, EdgesWinOverCornersOnATinySelection) {
  const CRect tiny(100, 100, 104, 104);  // the left and top-left boxes overlap
  EXPECT_EQ(HitTest(tiny, kHandle, {100, 100}), kHitLeft);
  EXPECT_EQ(HitTest(tiny, CSize(), {100, 100}), kHitMove);  // no handle size: nothing but the inside
}

TEST(SelectRectHandleBox, OffsetByHalfTheWidthOnBothAxes) {
  const CSize wide(10, 6);
  EXPECT_RECT(HandleBox(kSel, kHitLeft, wide), CRect(95, 145, 105, 151));
  EXPECT_RECT(HandleBox(kSel, kHitBottom, wide), CRect(195, 195, 205, 201));
  EXPECT_RECT(HandleBox(kSel, kHitTop | kHitRight, wide), CRect(295, 95, 305, 101));
}

TEST(SelectRectApplyPoint, MovesTheDraggedSidesOrTheWholeRectangle) {
  struct Case {
    int code;
    CRect want;
  };
  const CPoint pt(150, 120);
  const Case cases[] = {
      {kHitLeft, {150, 100, 300, 200}},           {kHitRight, {100, 100, 150, 200}},
      {kHitTop, {100, 120, 300, 200}},            {kHitBottom, {100, 100, 300, 120}},
      {kHitTop | kHitLeft, {150, 120, 300, 200}}, {kHitBottom | kHitRight, {100, 100, 150, 120}},
      {kHitMove, {150, 120, 350, 220}},           {kHitNone, kSel},
  };
  for (const Case& c : cases) EXPECT_RECT(ApplyPoint(kSel, c.code, pt), c.want) << c.code;
}

TEST(SelectRectRatioFit, MovesTheDraggedSideOrElseTheFarOne) {
  const CRect rc(100, 100, 200, 300);  // 100 × 200
  EXPECT_RECT(RatioFit(rc, kFitHeight, kHitRight, 16, 9), CRect(100, 100, 200, 156));  // 56.25 truncated
  EXPECT_RECT(RatioFit(rc, kFitHeight, kHitTop | kHitLeft, 16, 9), CRect(100, 244, 200, 300));
  EXPECT_RECT(RatioFit(rc, kFitWidth, kHitLeft, 16, 9), CRect(-155, 100, 200, 300));  // 355.5
  EXPECT_RECT(RatioFit(rc, kFitWidth, kHitBottom, 16, 9), CRect(100, 100, 455, 300));
  // A far-fetched ratio saturates instead of overflowing the int.
  EXPECT_EQ(RatioFit(rc, kFitHeight, kHitNone, 1, 2000000000).bottom, std::numeric_limits<LONG>::max());
  EXPECT_EQ(RatioFit(rc, kFitHeight, kHitTop, 1, 2000000000).top, std::numeric_limits<LONG>::min());
}

TEST(SelectRectUncross, ACrossedSideGoesTenPixelsBeyondTheOther) {
  struct Case {
    CRect requested;
    int code;
    CRect want;
  };
  const Case cases[] = {
      {{400, 100, 300, 200}, kHitLeft, {290, 100, 300, 200}},    // left dragged past right
      {{100, 100, 50, 200}, kHitRight, {100, 100, 110, 200}},    // right dragged past left
      {{100, 250, 300, 200}, kHitTop, {100, 190, 300, 200}},     // top dragged past bottom
      {{100, 100, 300, 40}, kHitBottom, {100, 100, 300, 110}},   // bottom dragged past top
      {{400, 250, 300, 200}, kHitTop | kHitLeft, {290, 190, 300, 200}},
      {{300, 100, 300, 200}, kHitLeft, {300, 100, 300, 200}},    // edges meeting exactly stay 0 wide
      {{400, 100, 300, 200}, kHitMove, {400, 100, 300, 200}},
  };
  for (const Case& c : cases) EXPECT_RECT(UncrossSides(c.requested, c.code), c.want) << c.code;
}

TEST(SelectRectAdjust, WithoutRatioTheRequestIsClippedToTheArea) {
  EXPECT_RECT(AdjustRect(kSel, {-50, 100, 500, 400}, kHitLeft, &kScreen, {}), CRect(0, 100, 500, 400));
  EXPECT_RECT(AdjustRect(kSel, {100, 100, 2500, 1500}, kHitBottom | kHitRight, &kScreen, {}),
              CRect(100, 100, 1920, 1080));
  EXPECT_RECT(AdjustRect(kSel, {0, 0, 5, 5}, kHitMove, &kScreen, k16by9), kSel);  // a move is not adjusted
}

TEST(SelectRectAdjust, KeepRatioFitsTheRequestOrTheLargestRectangleInTheArea) {
  // Inside the area: the request fitted to the ratio from its fixed corner.
  EXPECT_RECT(AdjustRect(kSel, {100, 100, 420, 300}, kHitBottom | kHitRight, &kScreen, k16by9),
              CRect(100, 100, 420, 280));
  // Past the area: the largest 16:9 rectangle from the fixed top-left corner.
  const CRect largest = AdjustRect(kSel, {100, 100, 2000, 1200}, kHitBottom | kHitRight, &kScreen, k16by9);
  EXPECT_RECT(largest, CRect(100, 100, 1842, 1080));
  // Dragging the top-left corner out: anchored at the bottom-right corner.
  EXPECT_RECT(AdjustRect(kSel, {-100, -100, 800, 600}, kHitTop | kHitLeft, &kScreen, k16by9), CRect(0, 150, 800, 600));
  // An edge dragged up decides the width.
  EXPECT_RECT(AdjustRect(kSel, {100, 10, 300, 200}, kHitTop, &kScreen, k16by9), CRect(100, 10, 437, 200));
}

TEST(SelectRectAdjust, AnEmptyRatioOrAMissingAreaBoundsNothingItCannot) {
  const Ratio empty{true, 0.0f, 90.0f};
  EXPECT_FALSE(empty.Applies());
  EXPECT_RECT(AdjustRect(kSel, {-50, 100, 500, 400}, kHitLeft, &kScreen, empty), CRect(0, 100, 500, 400));
  EXPECT_RECT(AdjustRect(kSel, {-50, 100, 500, 400}, kHitLeft, nullptr, {}), CRect(-50, 100, 500, 400));
  EXPECT_RECT(AdjustRect(kSel, {-50, 100, 270, 400}, kHitLeft, nullptr, k16by9), CRect(-50, 100, 270, 280));
}

TEST(SelectRectPushInside, ShiftsBackOnEachAxisKeepingTheSize) {
  const CRect area(0, 0, 320, 240);
  EXPECT_RECT(PushInside({300, 100, 360, 140}, area), CRect(260, 100, 320, 140));
  EXPECT_RECT(PushInside({-20, -5, 40, 35}, area), CRect(0, 0, 60, 40));
  EXPECT_RECT(PushInside({10, 220, 70, 260}, area), CRect(10, 200, 70, 240));
  EXPECT_RECT(PushInside({-10, 0, 400, 40}, area), CRect(0, 0, 410, 40));  // too wide: the left side wins
}

TEST(SelectRectAreas, FirstKeyHoldingThePointAndCentring) {
  const Areas areas{{5, {0, 0, 100, 100}}, {2, {50, 0, 150, 100}}, {9, {200, 0, 300, 100}}};
  EXPECT_EQ(FindAreaAt(areas, {60, 10}), 2);  // both 2 and 5 hold it: the lower key
  EXPECT_EQ(FindAreaAt(areas, {10, 10}), 5);
  EXPECT_EQ(FindAreaAt(areas, {150, 10}), 0);  // right edges are outside
  EXPECT_RECT(CentredIn({10, 20, 110, 120}, 41, 20), CRect(39, 60, 80, 80));
  EXPECT_RECT(CentredIn({0, 0, 100, 100}, 151, 100), CRect(-25, 0, 126, 100));  // halves toward zero
}

}  // namespace

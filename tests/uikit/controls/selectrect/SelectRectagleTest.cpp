#include <QWidget>

#include "tests/uikit/controls/selectrect/select_rect_fixture.h"

using namespace SOUI;

namespace {

using selrect_test::SelectRectTest;

TEST_F(SelectRectTest, AttributesOfTheLayout) {
  EXPECT_EQ(sel->GetLineColor(), kSelDefaultLineColor);
  EXPECT_EQ(sel->GetLineWeightPx(), 6);
  Add(L"<screenshotEx name=\"styled\" lineColor=\"#FF0000\" LINEWEIGHT=\"10px\"/>"
      L"<screenshotEx name=\"region\" linewidth=\"2\"/>");
  auto* styled = Find<SCtrlSelectRectagle>(L"styled");
  auto* region = Find<SCtrlSelectRectagle>(L"region");
  ASSERT_TRUE(styled && region);
  EXPECT_EQ(styled->GetLineColor(), RGBA(0xFF, 0, 0, 0xFF));
  EXPECT_EQ(styled->GetLineWeightPx(), 10);
  EXPECT_EQ(region->GetLineWeightPx(), 6);  // "linewidth" is not this control's

  EXPECT_EQ(styled->SetAttribute(L"lineColor", L""), E_FAIL);
  EXPECT_EQ(styled->GetLineColor(), RGBA(0xFF, 0, 0, 0xFF));

  SEvtSelectRectagle evt(sel);
  EXPECT_TRUE(evt.IsClass(L"on_screenshot_select_changed"));
  EXPECT_TRUE(evt.IsClass(L"eventargs"));
  EXPECT_EQ(evt.GetEventID(), 10000001);
}

TEST_F(SelectRectTest, SetSelSizeCentresInTheCurrentAreaWithoutInventingOne) {
  RECT out{};
  sel->SetSelSize(&out, 60, 41);
  EXPECT_RECT(out, CRect(0, 0, 60, 41));  // no areas yet

  sel->areas = {{1, {0, 0, 160, 240}}, {2, {160, 0, 320, 240}}};
  sel->currentAreaKey = 2;
  sel->SetSelSize(&out, 60, 41);
  EXPECT_RECT(out, CRect(210, 99, 270, 140));
  EXPECT_RECT(sel->GetSelRect(), out);

  sel->currentAreaKey = 7;  // not among the areas
  sel->SetSelSize(&out, 60, 41);
  EXPECT_RECT(out, CRect(0, 0, 60, 41));
  EXPECT_EQ(sel->areas.size(), 2u);
  EXPECT_TRUE(reported.empty());
}

TEST_F(SelectRectTest, AdjustSelRectBoundsByTheCurrentAreaAndTheRatio) {
  sel->areas = {{0, {20, 10, 300, 230}}};
  RECT out{};
  sel->AdjustSelRect(&out, selrect::kHitLeft, true, CRect(0, 50, 200, 150));
  EXPECT_RECT(out, CRect(20, 50, 200, 150));
  sel->AdjustSelRect(&out, selrect::kHitMove, true, CRect(0, 0, 5, 5));
  EXPECT_RECT(out, CRect(20, 50, 200, 150));  // a move leaves the selection

  sel->SetKeepRatio(true, CRect(0, 0, 4, 3));
  sel->AdjustSelRect(&out, selrect::kHitBottom | selrect::kHitRight, false, CRect(20, 50, 120, 400));
  EXPECT_RECT(out, CRect(20, 50, 120, 125));

  sel->SetKeepRatio(true, CRect());  // an empty ratio cannot be kept: only the area bounds
  sel->AdjustSelRect(&out, selrect::kHitRight, false, CRect(20, 50, 400, 150));
  EXPECT_RECT(out, CRect(20, 50, 300, 150));

  sel->currentAreaKey = 3;  // unknown: nothing to clip to, and no empty area made up
  sel->AdjustSelRect(&out, selrect::kHitRight, false, CRect(20, 50, 400, 150));
  EXPECT_RECT(out, CRect(20, 50, 400, 150));
  EXPECT_EQ(sel->areas.size(), 1u);
  EXPECT_TRUE(reported.empty());
}

TEST_F(SelectRectTest, PressOutsideKeepsTheSelectionAndMovesClipItToTheArea) {
  sel->SetSelSize(nullptr, 100, 60);
  sel->areas = {{0, {20, 10, 320, 240}}};
  Send(WM_LBUTTONDOWN, 200, 200);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_RECT(reported.back(), CRect(0, 0, 100, 60));
  EXPECT_EQ(Cursor(), Qt::ArrowCursor);
  Send(WM_MOUSEMOVE, 250, 220);
  EXPECT_RECT(sel->GetSelRect(), CRect(20, 10, 100, 60));
  Send(WM_LBUTTONUP, 250, 220);
  EXPECT_EQ(reported.size(), 2u);  // only a move reports its release
}

TEST_F(SelectRectTest, AMoveReleasedOutsideEveryAreaLandsInAreaZeroIfThereIsOne) {
  struct Case {
    selrect::Areas areas;
    CRect want;
  };
  const Case cases[] = {
      {{{0, {0, 0, 100, 100}}, {1, {100, 0, 200, 100}}}, {40, 40, 100, 100}},
      {{{1, {0, 0, 100, 100}}}, {180, 180, 240, 240}},  // no area 0: the selection stays
  };
  for (const Case& c : cases) {
    sel->areas = c.areas;
    sel->currentAreaKey = 5;  // unknown: the selection starts unbounded at the origin
    sel->SetSelSize(nullptr, 60, 60);
    Send(WM_LBUTTONDOWN, 30, 30);
    Send(WM_MOUSEMOVE, 210, 210);
    Send(WM_LBUTTONUP, 210, 210);
    EXPECT_EQ(sel->currentAreaKey, 0);
    EXPECT_RECT(sel->GetSelRect(), c.want);
    EXPECT_RECT(reported.back(), c.want);
    EXPECT_EQ(sel->areas.size(), c.areas.size());
  }
}

TEST_F(SelectRectTest, PaintsVeilBorderAndHandles) {
  sel->areas = {{0, {0, 0, 320, 240}}};
  sel->SetSelSize(nullptr, 100, 60);  // (110, 90, 210, 150)
  const QImage img = Render();
  const QColor veil = img.pixelColor(20, 20);
  EXPECT_NEAR(veil.red(), 105, 2);  // 0x96 black over the white root
  EXPECT_EQ(veil.red(), veil.blue());
  const QColor border = img.pixelColor(108, 100);  // within half the weight (3 px) outside
  EXPECT_EQ(border, ToQColor(kSelDefaultLineColor));
  EXPECT_EQ(img.pixelColor(106, 100), veil);
  EXPECT_EQ(img.pixelColor(160, 90), QColor(Qt::white));  // the top handle's middle
}

}  // namespace

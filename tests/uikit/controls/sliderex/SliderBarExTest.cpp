#include <QTest>

#include "platform/kit/controls/basic/stock_events.h"
#include "tests/platform/kit/controls/controls_fixture.h"
#include "tests/support/qt_eventually.h"
#include "uikit/controls/sliderex/SSliderBarEx.h"

using namespace SOUI;

namespace {

TEST(TipSliderPlacement, BottomOnTheTargetsTopAndCentredOverIt) {
  struct Case {
    CRect target, bubble, want;
  };
  const Case cases[] = {
      {{100, 50, 112, 62}, {0, 0, 30, 20}, {91, 30, 121, 50}},
      {{100, 50, 113, 62}, {7, 9, 38, 29}, {91, 30, 122, 50}},      // odd sizes drop the halves
      {{-13, -40, 0, -30}, {0, 0, 21, 10}, {-16, -50, 5, -40}},     // (-13 + 0) / 2 is -6, not -7
      {{5, 5, 5, 5}, {0, 0, 0, 0}, {5, 5, 5, 5}},
  };
  for (const Case& c : cases) EXPECT_EQ(SDlgTipSlider::PlaceAbove(c.target, c.bubble), c.want) << c.want.left;
}

class SliderBarExTest : public kit_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RegisterSliderBarEx(kit_test::App());
    Add(L"<SliderBarEx2 name=\"sdr\" pos=\"40,100,@200,@20\" max=\"100\" value=\"42\" thumbInRail=\"1\"/>");
    slider = Find<SSliderBarEx>(L"sdr");
    ASSERT_NE(slider, nullptr);
  }
  SDlgTipSlider& Tip() { return slider->GetTip(); }
  bool TipShown() { return Tip().IsWindowVisible(); }
  std::wstring TipText() { return Tip().GetTextWindow()->GetWindowText(); }
  CRect ThumbOnScreen() {
    CRect rc = slider->GetPartRect(SSliderBar::SC_THUMB);
    POINT a{rc.left, rc.top}, b{rc.right, rc.bottom};
    host.ClientToScreen(&a);
    host.ClientToScreen(&b);
    return CRect(a.x, a.y, b.x, b.y);
  }
  QPoint Thumb() {
    CPoint c = slider->GetPartRect(SSliderBar::SC_THUMB).CenterPoint();
    return QPoint(c.x, c.y);
  }

  SSliderBarEx* slider = nullptr;
};

TEST_F(SliderBarExTest, HoverShowsTheValueJustAboveTheThumb) {
  ASSERT_NE(Tip().GetTextWindow(), nullptr);
  EXPECT_FALSE(TipShown());

  QTest::mouseMove(window, {60, 110});
  ASSERT_TRUE(TipShown());
  EXPECT_EQ(slider->GetValue(), 42);  // hovering moves nothing
  EXPECT_EQ(TipText(), L"42");
  const CRect thumb = ThumbOnScreen();
  const CRect bubble = Tip().GetWindowRect();
  EXPECT_GT(bubble.Height(), 0);
  EXPECT_EQ(bubble.bottom, thumb.top);
  EXPECT_EQ(bubble.left, (thumb.left + thumb.right) / 2 - bubble.Width() / 2);
  EXPECT_TRUE(Tip().GetExStyle() & WS_EX_TOPMOST);

  // The bubble is measured again for every text.
  slider->SetValue(100);
  QTest::mouseMove(window, {61, 110});
  EXPECT_EQ(TipText(), L"100");
  EXPECT_GT(Tip().GetWindowRect().Width(), bubble.Width());
  EXPECT_EQ(Tip().GetWindowRect().bottom, ThumbOnScreen().top);
}

TEST_F(SliderBarExTest, DraggingFollowsTheValueAndReleaseOutsideHidesTheBubble) {
  const QPoint from = Thumb();
  QTest::mouseMove(window, from);
  QTest::mousePress(window, Qt::LeftButton, {}, from);
  QTest::mouseMove(window, from + QPoint(50, 0));
  ASSERT_EQ(host.Count(EventSliderPos::EventID), 1);
  EXPECT_GT(slider->GetValue(), 42);
  EXPECT_EQ(TipText(), std::to_wstring(slider->GetValue()));
  EXPECT_EQ(Tip().GetWindowRect().bottom, ThumbOnScreen().top);

  QTest::mouseMove(window, {300, 200});
  EXPECT_TRUE(TipShown());  // dragging beyond the slider keeps it
  QTest::mouseRelease(window, Qt::LeftButton, {}, {300, 200});
  EXPECT_FALSE(TipShown());
}

TEST_F(SliderBarExTest, ReleaseInsideKeepsTheBubbleUntilTheMouseLeaves) {
  QTest::mouseMove(window, Thumb());
  QTest::mouseClick(window, Qt::LeftButton, {}, Thumb());
  EXPECT_TRUE(TipShown());
  QTest::mouseMove(window, {20, 20});
  EXPECT_FALSE(TipShown());
}

TEST_F(SliderBarExTest, EverySliderOwnsAHiddenBubbleWindowForItsLifetime) {
  auto* probe = new SSliderBarEx;
  EXPECT_TRUE(probe->IsClass(L"sliderbar"));
  const HWND bubble = probe->GetTip().GetHwnd();
  ASSERT_NE(SNativeWnd::FromHwnd(bubble), nullptr);
  EXPECT_FALSE(probe->GetTip().IsWindowVisible());
  EXPECT_EQ(probe->GetTip().GetWindowText(), L"提示");
  delete probe;
  EXPECT_EQ(SNativeWnd::FromHwnd(bubble), nullptr);
}

}  // namespace

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include "tests/platform/kit/controls/controls_fixture.h"
#include "tests/support/screen_grab.h"
#include "uikit/controls/sliderex/SSliderBarEx.h"
#include "uikit/toast/SDlgToast.h"

using namespace SOUI;

namespace {

class SliderBarExOnX11Test : public kit_test::ControlsTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the test X server";
    ControlsTest::SetUp();
    RegisterSliderBarEx(kit_test::App());
    Add(L"<sliderbarEx2 name=\"sdr\" pos=\"40,100,@200,@20\" value=\"42\"/>");
    slider = Find<SSliderBarEx>(L"sdr");
    ASSERT_NE(slider, nullptr);
    // Off the slider first: Qt drops a move to where an earlier test of this process left the
    // pointer, and the slider would never hear of it.
    QTest::mouseMove(window, {5, 5});
  }

  SSliderBarEx* slider = nullptr;
};

TEST_F(SliderBarExOnX11Test, TheBubbleLeavesTheActivationWithTheDialog) {
  host.GetNativeWidget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QTest::mouseMove(window, {60, 110});
  ASSERT_TRUE(slider->GetTip().IsWindowVisible());
  QWindow* bubble = slider->GetTip().GetNativeWidget()->windowHandle();
  ASSERT_NE(bubble, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(bubble));
  QTest::qWait(200);  // an activation request would have been answered by now
  EXPECT_EQ(QGuiApplication::focusWindow(), window);
  EXPECT_TRUE(window->isActive());
}

// The bubble as the screen shows it: its light card with the number in dark letters. The toast is
// made after the slider, as the program makes its windows, and its layout gives a skin of its own
// the name of the bubble's card: the bubble once took the toast's dark card, its number dark on
// dark.
TEST_F(SliderBarExOnX11Test, TheBubbleShowsItsNumberOnItsOwnCardBesideTheToast) {
  SDlgToast toast;
  ASSERT_NE(toast.Create(), nullptr);
  QTest::mouseMove(window, {60, 110});
  ASSERT_TRUE(slider->GetTip().IsWindowVisible());
  ASSERT_EQ(slider->GetTip().GetTextWindow()->GetWindowText(), L"42");
  QWindow* bubble = slider->GetTip().GetNativeWidget()->windowHandle();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(bubble));
  // Read once two reads agree: the shape follows the first paint.
  const SOUI::CRect rc = slider->GetTip().GetWindowRect();
  QImage shown = GrabScreen(rc), again;
  for (int i = 0; i < 20 && shown != (again = GrabScreen(rc)); ++i) {
    QTest::qWait(100);
    shown = again;
  }
  ASSERT_FALSE(shown.isNull());
  int dark = 0, light = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      const int value = qGray(shown.pixel(x, y));
      dark += value < 0x80;
      light += value >= 0xE0;
    }
  }
  const int all = shown.width() * shown.height();
  EXPECT_GT(dark, 0) << "no letters";
  // Two digits take a small part of the card.
  EXPECT_LT(dark, all / 4) << dark << " of " << all << " pixels dark";
  EXPECT_GT(light, all / 2) << light << " of " << all << " pixels light";
  toast.DestroyWindow();
}

}  // namespace

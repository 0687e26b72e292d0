#include <QGuiApplication>
#include <QTest>

#include "tests/platform/kit/controls/controls_fixture.h"
#include "uikit/controls/sliderex/SSliderBarEx.h"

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

}  // namespace

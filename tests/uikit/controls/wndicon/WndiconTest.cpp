#include <QElapsedTimer>

#include "tests/platform/kit/controls/controls_fixture.h"
#include "tests/uikit/controls/wndicon/foreign_window.h"
#include "tests/uikit/controls/wndicon/server_grab.h"
#include "uikit/controls/wndicon/SCtrlWndicon.h"

using namespace SOUI;
using wndicon_test::ForeignWindow;

namespace {

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr QRgb kBackground = qRgb(255, 255, 255);

class WndiconTest : public kit_test::ControlsTest {
 protected:
  void SetUp() override {
    if (!foreign.connected()) GTEST_SKIP() << "no X server";
    ControlsTest::SetUp();
    RegisterWndicon(kit_test::App());
  }
  SCtrlWndicon* MakeIcon(int side) {
    Add(L"<wndicon name=\"icon\" pos=\"10,10,@" + std::to_wstring(side) + L",@" + std::to_wstring(side) + L"\"/>");
    return Find<SCtrlWndicon>(L"icon");
  }
  // The colour at the middle of the control, once the icon read in the background has arrived.
  QRgb ShownColour(SCtrlWndicon* icon) {
    const CRect rc = icon->GetClientRect();
    return Render().pixel((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  }

  ForeignWindow foreign;
};

TEST_F(WndiconTest, ShowsThePictureOfTheWindowIconNearestItsSize) {
  foreign.SetIcons({{16, kRed}, {32, kGreen}});
  struct Case {
    int side;
    int iconSide;
    QRgb colour;
  };
  const Case cases[] = {{12, 16, qRgb(255, 0, 0)}, {20, 32, qRgb(0, 255, 0)}, {48, 32, qRgb(0, 255, 0)}};
  for (const Case& c : cases) {
    SCtrlWndicon* icon = MakeIcon(c.side);
    ASSERT_NE(icon, nullptr);
    icon->SetHwnd(foreign.hwnd());
    ASSERT_EVENTUALLY(icon->GetIcon() != nullptr);
    EXPECT_EQ(icon->GetIcon()->Width(), c.iconSide) << c.side;
    EXPECT_EQ(ShownColour(icon), c.colour) << c.side;
    host.GetRoot()->DestroyChild(icon);
  }
}

TEST_F(WndiconTest, FollowsTheWindowsIconWhenRepainted) {
  foreign.SetIcons({{16, kRed}});
  SCtrlWndicon* icon = MakeIcon(16);
  ASSERT_NE(icon, nullptr);
  icon->SetHwnd(foreign.hwnd());
  ASSERT_EVENTUALLY(ShownColour(icon) == qRgb(255, 0, 0));
  foreign.SetIcons({{16, kBlue}});
  ASSERT_EVENTUALLY(ShownColour(icon) == qRgb(0, 0, 255));
}

TEST_F(WndiconTest, WindowWithoutIconOrNoWindowShowsNothing) {
  SCtrlWndicon* icon = MakeIcon(16);
  ASSERT_NE(icon, nullptr);
  icon->SetHwnd(foreign.hwnd());
  ASSERT_EVENTUALLY(!icon->IsReadingIcon());
  EXPECT_EQ(icon->GetIcon(), nullptr);
  EXPECT_EQ(ShownColour(icon), kBackground);

  ForeignWindow other;
  other.SetIcons({{16, kRed}});
  icon->SetHwnd(other.hwnd());
  ASSERT_EVENTUALLY(icon->GetIcon() != nullptr);
  icon->SetHwnd(nullptr);
  EXPECT_EQ(icon->GetIcon(), nullptr);
  EXPECT_FALSE(icon->IsReadingIcon());
  EXPECT_EQ(ShownColour(icon), kBackground);
}

TEST_F(WndiconTest, ReadingNeverHoldsUpTheInterface) {
  foreign.SetIcons({{16, kRed}});
  SCtrlWndicon* icon = MakeIcon(16);
  ASSERT_NE(icon, nullptr);
  icon->SetHwnd(foreign.hwnd());  // the first read also opens the reading connection
  ASSERT_EVENTUALLY(icon->GetIcon() != nullptr);

  ForeignWindow other;
  other.SetIcons({{16, kBlue}});
  wndicon_test::ServerGrab grab;  // every other client's request waits from now on
  ASSERT_TRUE(grab.held());
  QElapsedTimer clock;
  clock.start();
  icon->SetHwnd(other.hwnd());
  Render();
  const qint64 waited = clock.elapsed();
  EXPECT_LT(waited, wndicon_test::ServerGrab::kReleaseAfterMs / 2);
  EXPECT_EQ(icon->GetIcon(), nullptr);
  EXPECT_TRUE(icon->IsReadingIcon());
  grab.Release();
  ASSERT_EVENTUALLY(ShownColour(icon) == qRgb(0, 0, 255));
}

}  // namespace

#include "tests/platform/kit/controls/controls_fixture.h"
#include "uikit/controls/realwndex/SRealWndEx.h"

using namespace SOUI;

namespace {

class RealWndExTest : public kit_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RegisterRealWndEx(kit_test::App());
    ASSERT_NE(hosted.Create(nullptr, 0, 0, 0, 0), nullptr);
    host.MoveWindow(100, 50, 320, 240);
    Add(L"<realwndex name=\"preview\" pos=\"20,30,@100,@80\"/>");
    preview = Find<SRealWndEx>(L"preview");
    ASSERT_NE(preview, nullptr);
  }

  SHostWnd hosted{L"LAYOUT:controls_host"};
  SRealWndEx* preview = nullptr;
};

TEST_F(RealWndExTest, WithoutAHostedWindowUpdatingMovesNothing) {
  const CRect before = hosted.GetWindowRect();
  preview->UpdateRealWndPos();
  EXPECT_EQ(hosted.GetWindowRect(), before);
}

TEST_F(RealWndExTest, HostedWindowCoversTheControlOnTheScreenAndFollowsItsSize) {
  preview->SetHostWnd(&hosted);
  preview->UpdateRealWndPos();
  EXPECT_EQ(hosted.GetWindowRect(), CRect(120, 80, 220, 160));
  EXPECT_EQ(hosted.GetRoot()->GetWindowRect(), CRect(0, 0, 100, 80));

  preview->Move(CRect(10, 10, 170, 130));
  EXPECT_EQ(hosted.GetWindowRect(), CRect(110, 60, 270, 180));
  EXPECT_EQ(hosted.GetRoot()->GetWindowRect(), CRect(0, 0, 160, 120));

  // A move of the host window is reported by its owner.
  host.MoveWindow(0, 0, 320, 240);
  preview->UpdateRealWndPos();
  EXPECT_EQ(hosted.GetWindowRect(), CRect(10, 10, 170, 130));
}

TEST_F(RealWndExTest, PaintsNothingOfItsOwn) {
  host.GetRoot()->CreateChildren(L"<realwndex name=\"shaded\" pos=\"200,10,@50,@50\" colorBkgnd=\"#FF0000\"/>");
  EXPECT_EQ(Render().pixel(225, 35), qRgb(255, 255, 255));
}

}  // namespace

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/kit/layout/SLayoutSize.h"
#include "tests/support/qt_eventually.h"
#include "tests/uikit/scoped_def_unit.h"
#include "tests/uikit/uikit_test_app.h"
#include "uikit/host/SDlgBase.h"
#include "uikit/host/SDlgBaseWnd.h"
#include "uikit/host/window_dpi.h"

using namespace SOUI;

namespace {

// The test platform has a 96-DPI screen at x 0 and a 144-DPI screen at x 1920, both 1920 × 1080.
constexpr int kDenseLeft = 1920;

class WindowDpiTest : public ::testing::Test {
 protected:
  void SetUp() override { uikit_test::App(); }
  uikit_test::ScopedDefUnit unit_{SLayoutSize::dp};
};

TEST_F(WindowDpiTest, TheScreenTheWindowIsMostlyOnGivesTheDpi) {
  struct Case {
    int x, y;
    int percent;
  };
  // Wholly on either screen; across the border, mostly left or mostly right; off every screen.
  for (Case c : {Case{100, 100, 100}, Case{kDenseLeft + 100, 100, 150}, Case{kDenseLeft - 300, 100, 100},
                 Case{kDenseLeft - 100, 100, 150}, Case{5000, 100, 150}, Case{-900, 2000, 100}}) {
    SDlgBaseWnd wnd(L"LAYOUT:plain_host");
    ASSERT_NE(wnd.Create(nullptr, c.x, c.y, 400, 300), nullptr);
    EXPECT_EQ(GetDpiPercentForWindow(wnd.m_hWnd), c.percent) << c.x << "," << c.y;
  }
  EXPECT_EQ(GetDpiPercentForWindow(nullptr), 100);
}

TEST_F(WindowDpiTest, QtLeavesTheScalingToTheKit) {
  QScreen* dense = QGuiApplication::screenAt(QPoint(kDenseLeft + 10, 10));
  ASSERT_NE(dense, nullptr);
  EXPECT_EQ(dense->devicePixelRatio(), 1.0);
  EXPECT_EQ(dense->geometry(), QRect(kDenseLeft, 0, 1920, 1080));
  EXPECT_EQ(dense->logicalDotsPerInch(), 144.0);
}

TEST_F(WindowDpiTest, InitialisationScalesTheWindowToItsScreenAboutItsCentre) {
  SDlgBaseWnd normal(L"LAYOUT:plain_host");
  ASSERT_NE(normal.Create(nullptr, 100, 100, 400, 300), nullptr);
  normal.SendMessage(WM_INITDIALOG);
  EXPECT_EQ(normal.GetScale(), 100);
  EXPECT_EQ(normal.GetWindowRect(), CRect(100, 100, 500, 400));

  // 400 × 300 centred at (2220, 250) becomes 600 × 450 about the same centre.
  SDlgBaseWnd dense(L"LAYOUT:plain_host");
  ASSERT_NE(dense.Create(nullptr, kDenseLeft + 100, 100, 400, 300), nullptr);
  EXPECT_EQ(dense.SendMessage(WM_INITDIALOG), 0);
  EXPECT_EQ(dense.GetScale(), 150);
  EXPECT_EQ(dense.GetWindowRect(), CRect(kDenseLeft, 25, kDenseLeft + 600, 475));
  EXPECT_EQ(dense.GetNativeWidget()->devicePixelRatio(), 1.0);
}

TEST_F(WindowDpiTest, TheMinimumSizeAtTheScreensScaleWinsWhenLarger) {
  SDlgBaseWnd wnd(L"LAYOUT:min_host");
  ASSERT_NE(wnd.Create(nullptr, kDenseLeft + 100, 100, 400, 300), nullptr);
  wnd.SendMessage(WM_INITDIALOG);
  EXPECT_EQ(wnd.GetWindowRect(), CRect(kDenseLeft, 25, kDenseLeft + 675, 25 + 525));
}

TEST_F(WindowDpiTest, WithoutTheDpUnitInitialisationLeavesTheWindowAlone) {
  SLayoutSize::setDefUnit(SLayoutSize::px);
  SDlgBaseWnd wnd(L"LAYOUT:plain_host");
  ASSERT_NE(wnd.Create(nullptr, kDenseLeft + 100, 100, 400, 300), nullptr);
  wnd.SendMessage(WM_INITDIALOG);
  EXPECT_EQ(wnd.GetScale(), 100);
  EXPECT_EQ(wnd.GetWindowRect(), CRect(kDenseLeft + 100, 100, kDenseLeft + 500, 400));
}

TEST_F(WindowDpiTest, AModalDialogOverAWindowOnTheDenseScreenRunsAtItsScale) {
  SDlgBaseWnd owner(L"LAYOUT:plain_host");
  ASSERT_NE(owner.Create(nullptr, kDenseLeft + 600, 300, 800, 600), nullptr);
  owner.ShowWindow(SW_SHOWNORMAL);
  SDlgBase dlg(L"LAYOUT:plain_host");
  int scale = 0;
  CRect rect;
  uikit_test::Later([&] {
    scale = dlg.GetScale();
    rect = dlg.GetWindowRect();
    dlg.EndDialog(IDOK);
  });
  EXPECT_EQ(dlg.DoModal(owner.m_hWnd), IDOK);
  EXPECT_EQ(scale, 150);
  // Centred on the owner (centre 2920, 600) at 400 × 300, then grown about that centre.
  EXPECT_EQ(rect, CRect(kDenseLeft + 700, 375, kDenseLeft + 1300, 825));
}

TEST_F(WindowDpiTest, AWindowMovedToAScreenOfAnotherDpiTakesItsScaleThereAndBack) {
  SDlgBaseWnd wnd(L"LAYOUT:plain_host");
  ASSERT_NE(wnd.Create(nullptr, 100, 100, 400, 300), nullptr);
  wnd.ShowWindow(SW_SHOWNORMAL);
  wnd.MoveWindow(kDenseLeft + 100, 100, 400, 300);
  ASSERT_EVENTUALLY(wnd.GetScale() == 150);
  EXPECT_EQ(wnd.GetWindowRect(), CRect(kDenseLeft + 100, 100, kDenseLeft + 700, 550));
  // Mostly on the normal screen again.
  wnd.MoveWindow(kDenseLeft - 400, 100, 600, 450);
  ASSERT_EVENTUALLY(wnd.GetScale() == 100);
  EXPECT_EQ(wnd.GetWindowRect(), CRect(kDenseLeft - 400, 100, kDenseLeft, 400));
}

TEST_F(WindowDpiTest, AScreenChangingItsGeometryTellsTheWindowsOfTheDisplayChange) {
  SDlgBaseWnd wnd(L"LAYOUT:min_host");
  ASSERT_NE(wnd.Create(nullptr, 100, 100, 400, 300), nullptr);
  QScreen* primary = QGuiApplication::primaryScreen();
  ASSERT_NE(primary, nullptr);
  emit primary->geometryChanged(primary->geometry());
  // The window grows to its minimum size, which the full-height screen leaves room for.
  ASSERT_EVENTUALLY(wnd.GetWindowRect() == CRect(100, 100, 550, 450));
}

}  // namespace

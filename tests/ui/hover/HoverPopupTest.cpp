// A popup on the hover base next to the button that opened it, driven by the pointer on the test
// X server: it stays while the user works inside it and goes with the first release outside.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>

#include "platform/kit/core/EventArgs.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/process/window_functions.h"
#include "tests/platform/kit/controls/controls_fixture.h"
#include "tests/support/XTestInput.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/when_shown.h"
#include "tests/uikit/uikit_test_app.h"
#include "ui/hover/SDlgHoverBase.h"
#include "uikit/registry/CMgrDlgRecall.h"

using namespace SOUI;
using ui_test::WhenShown;

namespace {

class TestPopup : public SDlgHoverBase {
 public:
  explicit TestPopup(POINT at) : SDlgHoverBase(L"LAYOUT:test_hover_popup"), at_(at) {}

  int insideClicks = 0;

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override {
    const BOOL handled = SDlgHoverBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
    if (msg == WM_INITDIALOG) SetWindowPos(nullptr, at_.x, at_.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return handled;
  }
  BOOL _HandleEvent(EventArgs* evt) override {
    if (evt->GetEventID() == EventCmd::EventID && evt->nameFrom == L"btn_inside") ++insideClicks;
    return TRUE;
  }

 private:
  POINT at_;
};

QPoint CentreOn(QWidget* host, SWindow* control) {
  const CRect rc = control->GetWindowRect();
  return host->mapToGlobal(QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
}

class HoverPopup : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
    uikit_test::App();
    ASSERT_NE(opener.Create(nullptr, 100, 100, 0, 0), nullptr);
    opener.GetRoot()->CreateChildren(L"<button name=\"btn_open\" pos=\"20,20,@80,@30\" text=\"open\"/>");
    opener.ShowWindow(SW_SHOW);
    opener.UpdateLayout();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(opener.GetNativeWidget()->windowHandle()));
    openButton = opener.FindChildByName(L"btn_open");
  }
  void TearDown() override {
    if (opener.m_hWnd) opener.DestroyWindow();
  }
  POINT BesideOpener() const { return POINT{opener.GetWindowRect().right + 20, opener.GetWindowRect().top}; }

  kit_test::EventHost opener;
  SWindow* openButton = nullptr;
};

TEST_F(HoverPopup, StaysForClicksInsideAndEndsAtAReleaseOutsideWithoutReopening) {
  int opens = 0;
  INT_PTR result = 0;
  TestPopup popup(BesideOpener());
  openButton->GetEventSet()->subscribeEvent(EventCmd::EventID, [&](EventArgs*) {
    ++opens;
    result = popup.DoModal(opener.m_hWnd);
    return true;
  });
  WhenShown(popup, [&] {
    XTestInput input;
    EXPECT_EQ(SNativeWnd::GetCapture(), popup.m_hWnd);
    const QPoint inside = CentreOn(popup.GetNativeWidget(), popup.FindChildByName(L"btn_inside"));
    input.Click(inside.x(), inside.y());
    ASSERT_EVENTUALLY(popup.insideClicks == 1);
    EXPECT_TRUE(popup.IsWindowVisible());
    EXPECT_EQ(SNativeWnd::GetCapture(), popup.m_hWnd);

    // Moving away without a click leaves it open.
    input.MovePointer(inside.x(), inside.y() + 300);
    input.MovePointer(inside.x() + 1, inside.y() + 300);
    EXPECT_TRUE(popup.IsWindowVisible());

    const QPoint open = CentreOn(opener.GetNativeWidget(), openButton);
    input.Click(open.x(), open.y());
  });
  QTimer giveUp;
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, [&popup] {
    if (IsWindow(popup.m_hWnd)) popup.EndDialog(100);
  });
  giveUp.start(30000);
  XTestInput input;
  const QPoint open = CentreOn(opener.GetNativeWidget(), openButton);
  input.Click(open.x(), open.y());
  ASSERT_EVENTUALLY_WITHIN(result != 0, 40000);
  EXPECT_EQ(result, SDlgHoverBase::kClosedOutside);
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(SNativeWnd::GetCapture(), nullptr);
}

TEST_F(HoverPopup, TheRegistryEndsItWithOneHundred) {
  TestPopup popup(BesideOpener());
  WhenShown(popup, [] { CMgrDlgRecall::Instance()->CloseAllDlgs(); });
  EXPECT_EQ(popup.DoModal(opener.m_hWnd), 100);
  EXPECT_EQ(SNativeWnd::GetCapture(), nullptr);
}

}  // namespace

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>

#include "tests/uikit/uikit_test_app.h"
#include "uikit/host/SDlgBase.h"
#include "uikit/host/SDlgBaseWnd.h"
#include "uikit/host/SMgrTooltip.h"
#include "uikit/host/STooltipCmn.h"

using namespace SOUI;
using uikit_test::PumpUntil;

namespace {

class TooltipTest : public ::testing::Test {
 protected:
  // The host's layout: a control with a tip at the left, one without at the right.
  virtual const wchar_t* Layout() const { return L"LAYOUT:tip_host"; }
  void SetUp() override {
    uikit_test::App();
    hostOwner_ = std::make_unique<SDlgBaseWnd>(Layout());
    ASSERT_NE(host().Create(nullptr, 100, 100, 200, 100), nullptr);
    host().ShowWindow(SW_SHOW);
    host().UpdateLayout();
    window_ = host().GetNativeWidget()->windowHandle();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
    // Qt drops a move to the point the pointer is known to be at, and the previous test (or
    // repeat) left it over the left control: each test starts with it over the tipless one.
    QTest::mouseMove(window_, QPoint(190, 90));
    mgr_ = dynamic_cast<SMgrTooltip*>(host().GetToolTip());
    ASSERT_NE(mgr_, nullptr);
    tip_ = mgr_->GetTipWnd();
    ASSERT_NE(tip_, nullptr);
  }
  // Lets events run for a while when checking that something does not happen.
  void Idle(int ms) {
    QElapsedTimer t;
    t.start();
    PumpUntil([&] { return t.elapsed() >= ms; });
  }
  std::unique_ptr<SDlgBaseWnd> hostOwner_;
  SDlgBaseWnd& host() { return *hostOwner_; }
  QWindow* window_ = nullptr;
  SMgrTooltip* mgr_ = nullptr;
  STooltipCmn* tip_ = nullptr;
};

TEST_F(TooltipTest, RestingOnAControlShowsItsTipBelowTheCursorAfterTheDelay) {
  QElapsedTimer clock;
  QTest::mouseMove(window_, QPoint(30, 40));
  clock.start();
  EXPECT_FALSE(tip_->IsWindowVisible());
  ASSERT_TRUE(PumpUntil([&] { return tip_->IsWindowVisible() == TRUE; }));
  EXPECT_GE(clock.elapsed(), 250);  // a lower bound only
  CRect rc = tip_->GetWindowRect();
  EXPECT_EQ(rc.left, 130);
  EXPECT_EQ(rc.top, 140 + kTooltipCursorOffset);
  EXPECT_EQ(tip_->FindChildByName(L"txt_tip")->GetWindowText(), L"左边的提示");

  // A double-click leaves it; a press hides it.
  MSG dbl{host().m_hWnd, WM_LBUTTONDBLCLK, 0, 0, 0, {0, 0}};
  mgr_->RelayEvent(&dbl);
  EXPECT_TRUE(tip_->IsWindowVisible());
  MSG down{host().m_hWnd, WM_LBUTTONDOWN, 0, 0, 0, {0, 0}};
  mgr_->RelayEvent(&down);
  EXPECT_FALSE(tip_->IsWindowVisible());
}

TEST_F(TooltipTest, TheTipHidesAfterItsVisibleTimeAndWhenTheMouseLeavesTheTarget) {
  QTest::mouseMove(window_, QPoint(30, 40));
  ASSERT_TRUE(PumpUntil([&] { return tip_->IsWindowVisible() == TRUE; }));
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(PumpUntil([&] { return !tip_->IsWindowVisible(); }));
  EXPECT_GE(clock.elapsed(), 4500);

  // Hiding forgot the text: the tip comes back only when the mouse enters the control again.
  QTest::mouseMove(window_, QPoint(40, 40));
  Idle(kTooltipDelayMs * 2);
  EXPECT_FALSE(tip_->IsWindowVisible());
  QTest::mouseMove(window_, QPoint(150, 40));  // the right control has no tip
  QTest::mouseMove(window_, QPoint(40, 40));
  ASSERT_TRUE(PumpUntil([&] { return tip_->IsWindowVisible() == TRUE; }));
  QTest::mouseMove(window_, QPoint(150, 40));
  EXPECT_FALSE(tip_->IsWindowVisible());
}

TEST_F(TooltipTest, AnEmptyTextShowsNothingAndANewTextIsLaidOutAtOnce) {
  mgr_->UpdateTip(TIPID{}, CRect(0, 0, 50, 50), L"", 100);
  MSG move{host().m_hWnd, WM_MOUSEMOVE, 0, MAKELONG(10, 10), 0, {0, 0}};
  mgr_->RelayEvent(&move);
  Idle(kTooltipDelayMs * 2);
  EXPECT_FALSE(tip_->IsWindowVisible());

  mgr_->UpdateTip(TIPID{}, CRect(0, 0, 50, 50), L"短", 100);
  mgr_->RelayEvent(&move);
  ASSERT_TRUE(PumpUntil([&] { return tip_->IsWindowVisible() == TRUE; }));
  int narrow = tip_->GetWindowRect().Width();
  mgr_->UpdateTip(TIPID{}, CRect(0, 0, 50, 50), L"一段长得多的提示文字", 100);
  EXPECT_GT(tip_->GetWindowRect().Width(), narrow);
}

// Buttons that lie edge to edge, as on a tool bar: the first two with tips, the third without.
class TooltipRowTest : public TooltipTest {
 protected:
  const wchar_t* Layout() const override { return L"LAYOUT:tip_row_host"; }
};

TEST_F(TooltipRowTest, AShownTipPassingToTheNextButtonShowsUnderTheCursorThere) {
  QTest::mouseMove(window_, QPoint(30, 40));
  ASSERT_TRUE(PumpUntil([&] { return tip_->IsWindowVisible() == TRUE; }));
  EXPECT_EQ(tip_->GetWindowRect().TopLeft(), CPoint(130, 140 + kTooltipCursorOffset));

  // Straight on to the next button: its tip at once, under the cursor there.
  QTest::mouseMove(window_, QPoint(90, 40));
  QTest::mouseMove(window_, QPoint(110, 45));
  EXPECT_TRUE(tip_->IsWindowVisible());
  EXPECT_EQ(tip_->FindChildByName(L"txt_tip")->GetWindowText(), L"第二个按钮");
  EXPECT_EQ(tip_->GetWindowRect().TopLeft(), CPoint(210, 145 + kTooltipCursorOffset));
  // Within one button the tip stays where it showed.
  QTest::mouseMove(window_, QPoint(150, 30));
  EXPECT_EQ(tip_->GetWindowRect().TopLeft(), CPoint(210, 145 + kTooltipCursorOffset));

  // And back: the first one's tip goes under the cursor again.
  QTest::mouseMove(window_, QPoint(60, 50));
  EXPECT_EQ(tip_->FindChildByName(L"txt_tip")->GetWindowText(), L"第一个按钮");
  EXPECT_EQ(tip_->GetWindowRect().TopLeft(), CPoint(160, 150 + kTooltipCursorOffset));
}

TEST(TooltipInstallTest, EachHostHasItsOwnTooltipFromCreationToDestruction) {
  uikit_test::App();
  SDlgBase dlg(L"LAYOUT:tip_host");
  bool own = false;
  uikit_test::Later([&] {
    auto* mgr = dynamic_cast<SMgrTooltip*>(dlg.GetToolTip());
    own = mgr && dlg.GetMsgLoop()->HasMessageFilter(mgr) && !SApplication::getSingleton().GetMsgLoop()->HasMessageFilter(mgr);
    dlg.EndDialog(1);
  });
  EXPECT_EQ(dlg.DoModal(nullptr), 1);
  EXPECT_TRUE(own);  // in the dialog's own loop
  EXPECT_EQ(dlg.GetToolTip(), nullptr);
}

}  // namespace

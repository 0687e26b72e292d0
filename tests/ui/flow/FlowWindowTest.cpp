// The floating bar on the test X server: where it sits, how it slides at the desktop's edges under
// the pointer, its time display, its buttons' tips along it at every scale, and a window manager's
// close request.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <memory>

#include "app/controller/CBllMain.h"
#include "platform/win32/core/windows.h"
#include "tests/engine/window_helper/WindowManagerRun.h"
#include "tests/support/StrutPanel.h"
#include "tests/support/XTestInput.h"
#include "tests/ui/program_controls.h"
#include "tests/support/qt_eventually.h"
#include "tests/support/screen_lock.h"
#include "tests/support/server_dpi.h"
#include "platform/kit/layout/SLayoutSize.h"
#include "uikit/host/SMgrTooltip.h"
#include "uikit/host/STooltipCmn.h"
#include "ui/flow/SDlgFlow.h"
#include "uikit/resources/ui_resources_setup.h"
#include "velmaris_named_id_table/named_ids.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/Xlib.h>

using namespace SOUI;

namespace {

constexpr int kWidth = 250;
constexpr int kHeight = 38;
constexpr int kRight = 3840;  // the test desktop: two 1920 × 1080 monitors side by side

class FlowWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
    ui_test::RegisterProgramControls();
    setup_ = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
    CBllMain::GetInstance();
  }
  void TearDown() override {
    flow_.reset();
    CBllMain::DeleteInstance();
    if (setup_) TearDownUiResources(std::move(setup_));
  }
  SDlgFlow& MakeFlow() {
    flow_ = std::make_unique<SDlgFlow>();
    flow_->Create();
    return *flow_;
  }
  void Show(SDlgFlow& flow) {
    flow.ShowWindow(SW_SHOWNOACTIVATE);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(flow.GetNativeWidget()->windowHandle()));
  }

  ScreenLock screen_;
  std::unique_ptr<UiResourceSetup> setup_;
  std::unique_ptr<SDlgFlow> flow_;
};

TEST_F(FlowWindowTest, SitsTenPixelsInsideTheWorkAreaCornerOfItsMonitorAboveAPanelThere) {
  struct Case {
    const char* what;
    bool manager;
    int panelLeft, panelRight;
    int bottom;
  } const cases[] = {
      {"no window manager: the monitor itself", false, 0, 1920, 1080 - 10},
      {"a panel on the bar's monitor lifts it", true, 0, 1920, 1080 - 40 - 10},
      {"a panel on the other monitor does not", true, 1920, 3840, 1080 - 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<WindowManagerRun> manager;
    if (c.manager) {
      manager = std::make_unique<WindowManagerRun>();
      ASSERT_TRUE(manager->running());
    }
    StrutPanel panel(c.panelLeft, c.panelRight, 40);
    if (c.manager) {
      ASSERT_EVENTUALLY(panel.IsListed());
    }
    SDlgFlow& flow = MakeFlow();
    Show(flow);
    ASSERT_EVENTUALLY(flow.GetWindowRect().bottom == c.bottom);
    const CRect rc = flow.GetWindowRect();
    EXPECT_EQ(rc.right, 1920 - 10);
    EXPECT_EQ(rc.Width(), kWidth);
    EXPECT_EQ(rc.Height(), kHeight);
    EXPECT_TRUE(flow.GetExStyle() & WS_EX_TOPMOST);
    EXPECT_EQ(flow.LeftLimit(), 0);
    EXPECT_EQ(flow.RightLimit(), kRight);
    flow_.reset();
  }
}

TEST_F(FlowWindowTest, SlidesBehindTheRightEdgeAndBackUnderThePointerButNotWhileAButtonIsHeld) {
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  input.MovePointer(100, 100);
  SDlgFlow& flow = MakeFlow();
  Show(flow);
  const int top = 500;
  flow.MoveWindow(kRight - kWidth - 5, top, kWidth, kHeight);
  ASSERT_EVENTUALLY(flow.GetWindowRect().left == kRight - 10);
  EXPECT_EQ(flow.GetWindowRect().top, top);

  input.MovePointer(kRight - 5, top + kHeight / 2);
  ASSERT_EVENTUALLY(flow.GetWindowRect().left == kRight - kWidth);

  // A held button is a drag in progress: the bar stays where it was put.
  input.MovePointer(100, 100);
  input.Press();
  flow.MoveWindow(kRight - kWidth - 5, top, kWidth, kHeight);
  QTest::qWait(300);  // thirty ticks of the edge timer
  EXPECT_EQ(flow.GetWindowRect().left, kRight - kWidth - 5);
  input.Release();
  ASSERT_EVENTUALLY(flow.GetWindowRect().left == kRight - 10);
}

TEST_F(FlowWindowTest, ADoubleClickOnTheBarLeavesItsSizeAsItIs) {
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  SDlgFlow& flow = MakeFlow();
  Show(flow);
  const CRect before = flow.GetWindowRect();
  // On the head picture, part of the bar's caption area.
  input.DoubleClick(before.left + 20, before.top + kHeight / 2);
  QTest::qWait(300);  // a maximised window would have been resized by now
  EXPECT_FALSE(flow.GetNativeWidget()->isMaximized());
  EXPECT_EQ(flow.GetWindowRect().Size(), before.Size());
}

TEST_F(FlowWindowTest, ShowsTheRecordBarsSecondsAsHoursMinutesAndSeconds) {
  SDlgFlow& flow = MakeFlow();
  flow.SetTime(3725);
  EXPECT_EQ(flow.FindChildByName(L"flow_time")->GetWindowText(), L"01:02:05");
}

TEST_F(FlowWindowTest, AWindowManagersCloseRequestOnlyHidesItAndWmCloseDestroysIt) {
  SDlgFlow& flow = MakeFlow();
  Show(flow);
  const HWND hwnd = flow.m_hWnd;
  // What a window manager sends on Alt+F4.
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = static_cast<::Window>(flow.GetNativeWidget()->winId());
  ev.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, ev.xclient.window, False, NoEventMask, &ev);
  XFlush(display);
  XCloseDisplay(display);
  ASSERT_EVENTUALLY(!flow.IsWindowVisible());
  EXPECT_TRUE(IsWindow(hwnd));

  PostMessageW(hwnd, WM_CLOSE, 0, 0);
  ASSERT_EVENTUALLY(!IsWindow(hwnd));
}

// The pointer glides along the bar from button to button and rests on each for as long as a person
// reads a tip: the tip of the button it rests on shows, clear of the button, and stays while it
// rests there. A quick hand on a busy machine gives the bar one motion from a button straight onto
// the next (the motions over the gap between them merged), so the shown tip passes on without
// hiding in between; over the four buttons that takes longer than a tip's visible time.
TEST_F(FlowWindowTest, GlidingAlongTheBarShowsTheTipOfEachButtonItRestsOn) {
  if (InAScaledRun()) SLayoutSize::setDefUnit(SLayoutSize::dp);
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  input.MovePointer(100, 100);
  SDlgFlow& flow = MakeFlow();
  Show(flow);
  // At its corner: ten pixels in at the bar's scale.
  ASSERT_EVENTUALLY(flow.GetWindowRect().bottom == 1080 - 10 * flow.GetScale() / 100);
  auto* tips = dynamic_cast<SMgrTooltip*>(flow.GetToolTip());
  ASSERT_NE(tips, nullptr);
  STooltipCmn* tip = tips->GetTipWnd();
  ASSERT_NE(tip, nullptr);
  const auto shownText = [tip] {
    return tip->IsWindowVisible() ? tip->FindChildByName(L"txt_tip")->GetWindowText() : std::wstring();
  };
  const QPoint above(flow.GetWindowRect().left, flow.GetWindowRect().top - 20);
  input.MovePointer(above.x(), above.y());
  for (const wchar_t* name : {L"flow_start", L"flow_end", L"btn_screenshot", L"flow_paint"}) {
    SWindow* button = flow.FindChildByName(name);
    ASSERT_NE(button, nullptr);
    const std::wstring text = button->GetToolTipText();
    SCOPED_TRACE(QString::fromStdWString(text).toStdString());
    // On the button's lower part, where a tip kept on the monitor would rise under the pointer.
    const CRect rc = button->GetWindowRect();
    const QPoint on = flow.GetNativeWidget()->mapToGlobal(QPoint(rc.CenterPoint().x, rc.bottom - rc.Height() / 4));
    input.MovePointer(on.x(), on.y());
    ASSERT_EVENTUALLY_WITHIN(shownText() == text, 3000) << "shown: " << QString::fromStdWString(shownText()).toStdString();
    // Clear of the button it tells about, which a tip over it would hide from the person reading it.
    const QRect buttonOnScreen(flow.GetNativeWidget()->mapToGlobal(QPoint(rc.left, rc.top)), QSize(rc.Width(), rc.Height()));
    const CRect tipRect = tip->GetWindowRect();
    EXPECT_FALSE(buttonOnScreen.intersects(QRect(tipRect.left, tipRect.top, tipRect.Width(), tipRect.Height())))
        << "the tip covers its button";
    for (int rested = 100; rested <= 1500; rested += 100) {
      QTest::qWait(100);
      ASSERT_EQ(shownText(), text) << "after resting " << rested << " ms";
    }
  }
}

// The same on desktops scaled to 150 % and 200 %, each in a process started on it.
TEST(FlowWindowScaledTest, GlidingAlongTheBarShowsTheTipOfEachButtonItRestsOn) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
  ExpectPassesAtEachDpi("FlowWindowTest.GlidingAlongTheBarShowsTheTipOfEachButtonItRestsOn", {144, 192});
}

}  // namespace

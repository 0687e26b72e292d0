// The window mode's watcher and warning on the test X server: the watcher follows another
// program's window under a window manager and shows itself where the user looks; its task ends at
// once when cancelled; the warning counts itself down through the record views.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "app/controller/CBllMain.h"
#include "engine/sources/CObsRecSrcWindow.h"
#include "foundation/tasks/CMgrTask.h"
#include "foundation/text/text_convert.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/process/window_functions.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"
#include "tests/engine/window_helper/HelperWindow.h"
#include "tests/engine/window_helper/WindowManagerRun.h"
#include "tests/support/MessageProbe.h"
#include "tests/support/TestMainWindow.h"
#include "tests/support/XTestInput.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/program_controls.h"
#include "tests/uikit/uikit_test_app.h"
#include "ui/mainwnd/MainViews.h"
#include "ui/watch/CTaskObserve.h"
#include "ui/watch/SDlgTipWindowChange.h"
#include "uikit/registry/CMgrDlgRecall.h"
#include "uikit/resources/ui_resources_setup.h"
#include "velmaris_named_id_table/named_ids.h"

using namespace SOUI;

namespace {

HWND AsHwnd(std::uint32_t window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }

class WindowWatcherTest : public EngineOnTestDisplay {
 protected:
  void SetUp() override {
    EngineOnTestDisplay::SetUp();
    if (IsSkipped()) return;
    ui_test::RegisterProgramControls();
    setup_ = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
  }
  void TearDown() override {
    if (setup_) TearDownUiResources(std::move(setup_));
    EngineOnTestDisplay::TearDown();
  }

  static QPoint LocalCentre(SWindow* control) {
    const CRect rc = control->GetWindowRect();
    return QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  }
  // From the window's geometry, which follows each move at once: Qt's mapping to the screen can
  // still hold the place the window had before it was last moved.
  static QPoint Centre(SHostWnd& wnd, SWindow* control) {
    return wnd.GetNativeWidget()->geometry().topLeft() + LocalCentre(control);
  }
  static void Click(SHostWnd& wnd, const wchar_t* name) {
    SWindow* control = wnd.FindChildByName(name);
    ASSERT_NE(control, nullptr);
    const QPoint at = Centre(wnd, control);
    XTestInput().Click(at.x(), at.y());
  }
  static QPoint Middle(const RECT& rc) { return QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2); }
  static QPoint MiddleOf(SHostWnd& wnd) { return wnd.GetNativeWidget()->geometry().center(); }
  static QPoint PlacedMiddle(SHostWnd& wnd) {
    RECT rc{};
    GetWindowRect(wnd.m_hWnd, &rc);
    return QPoint((rc.left + rc.right - 1) / 2, (rc.top + rc.bottom - 1) / 2);
  }
  static bool Near(QPoint a, QPoint b) { return std::abs(a.x() - b.x()) <= 1 && std::abs(a.y() - b.y()) <= 1; }

  std::unique_ptr<UiResourceSetup> setup_;
};

TEST_F(WindowWatcherTest, ShowsOncePerChangeWhereTheUserLooksAndAsksTheMainWindowToStop) {
  WindowManagerRun manager;
  ASSERT_TRUE(manager.running());
  HelperWindow target({"VmWatched", "watched", 0x2060D0, 300, 200, 320, 240});
  ASSERT_NE(target.window(), 0u);
  const HWND watched = AsHwnd(target.window());
  TestMainWindow main;
  ASSERT_NE(main.Create(nullptr), nullptr);
  CObsRecSrcWindow source;
  source.SetWindowHost(watched);
  source.SetWindowTitle("watched");
  source.SetWindowClass("VmWatched");
  source.SetWindowExe(WideToUtf8Str(GetWindowExePath(watched)).c_str());
  CFileSetting setting;
  SDlgTipWindowChange watcher(true, setting, main.m_hWnd);
  ASSERT_NE(watcher.Create(nullptr), nullptr);
  watcher.SendMessage(WM_INITDIALOG);
  const auto started = std::chrono::steady_clock::now();
  watcher.Observe(true, &source);
  EXPECT_FALSE(watcher.IsWindowVisible());

  // A move alone, before and after the first look.
  ASSERT_TRUE(target.Command("move 360 260"));
  QTest::qWait(static_cast<int>(CTaskObserve::kFirstLookDelay.count()) + 600 -
               static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count()));
  EXPECT_FALSE(watcher.IsWindowVisible()) << "a move is no change";

  // A resize: shown once, over the window's frame; "继续录制" hides it and it stays hidden.
  ASSERT_TRUE(target.Command("resize 400 300"));
  ASSERT_EVENTUALLY(watcher.IsWindowVisible());
  RECT frame{};
  ASSERT_TRUE(GetWindowFrameRect(watched, &frame));
  // Where the server has it, which is where the click goes.
  ASSERT_EVENTUALLY(Near(PlacedMiddle(watcher), Middle(frame)));
  EXPECT_TRUE(Near(MiddleOf(watcher), Middle(frame)))
      << MiddleOf(watcher).x() << "," << MiddleOf(watcher).y() << " vs " << Middle(frame).x() << "," << Middle(frame).y();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(watcher.GetNativeWidget()->windowHandle()));
  Click(watcher, L"btn_continue");
  ASSERT_EVENTUALLY(!watcher.IsWindowVisible());
  QTest::qWait(600);
  EXPECT_FALSE(watcher.IsWindowVisible()) << "one resize is told once";

  // After a steady tick another resize is told again.
  ASSERT_TRUE(target.Command("resize 300 200"));
  ASSERT_EVENTUALLY(watcher.IsWindowVisible());
  watcher.ShowWindow(SW_HIDE);
  QTest::qWait(600);  // a steady tick: the next change is told again

  // Minimised: over the primary monitor; restored at the same size, a minimise is told again.
  ASSERT_TRUE(target.Command("iconify"));
  ASSERT_EVENTUALLY(watcher.IsWindowVisible());
  ASSERT_EVENTUALLY(Near(PlacedMiddle(watcher), QPoint(960, 540)));
  EXPECT_TRUE(Near(MiddleOf(watcher), QPoint(960, 540))) << MiddleOf(watcher).x() << "," << MiddleOf(watcher).y();
  watcher.SendMessage(WM_CLOSE);
  EXPECT_FALSE(watcher.IsWindowVisible()) << "closing the watcher hides it";
  ASSERT_TRUE(target.Command("restore"));
  ASSERT_EVENTUALLY(IsWindowVisible(watched) && !IsIconic(watched));
  QTest::qWait(600);
  EXPECT_FALSE(watcher.IsWindowVisible());
  ASSERT_TRUE(target.Command("iconify"));
  ASSERT_EVENTUALLY(watcher.IsWindowVisible());
  watcher.ShowWindow(SW_HIDE);
  ASSERT_TRUE(target.Command("restore"));
  QTest::qWait(600);

  // Closed: lost, told over the primary monitor; "停止录制" asks the main window and stays.
  ASSERT_TRUE(target.Command("close"));
  ASSERT_EVENTUALLY(watcher.IsWindowVisible());
  ASSERT_EVENTUALLY(Near(PlacedMiddle(watcher), QPoint(960, 540)));
  EXPECT_TRUE(Near(MiddleOf(watcher), QPoint(960, 540)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(watcher.GetNativeWidget()->windowHandle()));
  Click(watcher, L"btn_stop");
  ASSERT_EVENTUALLY(main.commands.size() == 1);
  EXPECT_EQ(main.commands[0], SDlgTipWindowChange::kCommandStop);
  EXPECT_TRUE(watcher.IsWindowVisible());
  watcher.DestroyWindow();
}

TEST_F(WindowWatcherTest, CancellingDuringTheFirstWaitEndsTheTaskWithoutALook) {
  MessageProbe notify;
  CMgrTask pool;
  // A window that is gone: any look would tell it at once.
  pool.AddTask(L"检测", std::make_shared<CTaskObserve>(notify.hwnd(), nullptr, RECT{0, 0, 100, 100}, L"NoSuchClass",
                                                       L"no such window", L""));
  QTest::qWait(100);
  const auto before = std::chrono::steady_clock::now();
  pool.CancelAll();
  const auto waited = std::chrono::steady_clock::now() - before;
  EXPECT_LT(waited, std::chrono::milliseconds(300));
  EXPECT_EQ(pool.GetTaskCount(), 0u);
  QTest::qWait(300);
  EXPECT_EQ(notify.CountAny(WM_OBSERVED_WND_CHANGED), 0);

  // The same task left alone does look, and tells the loss once.
  auto task = std::make_shared<CTaskObserve>(notify.hwnd(), nullptr, RECT{0, 0, 100, 100}, L"NoSuchClass",
                                             L"no such window", L"");
  pool.AddTask(L"检测", task);
  ASSERT_EVENTUALLY_WITHIN(notify.CountAny(WM_OBSERVED_WND_CHANGED) == 1, 6000);
  QTest::qWait(500);
  EXPECT_EQ(notify.Count(WM_OBSERVED_WND_CHANGED, 0, 0), 1);
  pool.CancelAll();
}

TEST_F(WindowWatcherTest, TheThirdWarningOffersToStopWarningAndTickingItTurnsTheWarningOff) {
  CBllMain* controller = CBllMain::GetInstance();
  controller->setting.windowChangeTipCount = 2;
  controller->setting.windowChangeTipOn = 1;
  TestMainWindow main;
  ASSERT_NE(main.Create(nullptr), nullptr);
  MainViews views;
  for (int warning = 1; warning <= 3; ++warning) {
    SCOPED_TRACE(warning);
    bool seen = false;
    std::function<void()> answer = [&] {
      auto* tip = dynamic_cast<SDlgTipWindowChange*>(SNativeWnd::FromHwnd(CMgrDlgRecall::Instance()->GetTopHwnd()));
      if (!tip || !tip->IsWindowVisible() || !QTest::qWaitForWindowExposed(tip->GetNativeWidget()->windowHandle())) {
        uikit_test::Later(answer);
        return;
      }
      seen = true;
      SWindow* box = tip->FindChildByName(L"chk_show");
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->IsVisible(TRUE), warning == 3);
      if (warning == 3) Click(*tip, L"chk_show");
      Click(*tip, L"btn_ok");
    };
    uikit_test::Later(answer);
    EXPECT_EQ(views.RunTipWindowChange(), 1);
    EXPECT_TRUE(seen);
  }
  EXPECT_EQ(controller->setting.windowChangeTipOn, 0);
  main.DestroyWindow();
  CBllMain::DeleteInstance();
}

}  // namespace

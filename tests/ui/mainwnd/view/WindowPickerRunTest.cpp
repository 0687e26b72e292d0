// The window mode's "更改" in the running main view opens the real picker; the window chosen there
// shows in the window row and is what the next recording records.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "tests/engine/window_helper/HelperWindow.h"
#include "tests/engine/window_helper/WindowManagerRun.h"
#include "tests/support/XTestInput.h"
#include "tests/support/frame_colours.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/mainwnd/view/main_view_fixture.h"
#include "tests/uikit/uikit_test_app.h"
#include "ui/picker/SDlgOptionSelWindow.h"
#include "uikit/controls/tileview/STileViewEx.h"
#include "uikit/registry/CMgrDlgRecall.h"

namespace window_pick_test {

constexpr int kWaitMs = 20000;
constexpr std::uint32_t kFirstColour = 0xD02828;
constexpr std::uint32_t kSecondColour = 0x28A040;

HWND AsHwnd(std::uint32_t window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }

CaptureWindowInfo RecordOf(const HelperWindow& window) {
  for (const CaptureWindowInfo& info : EnumCaptureWindows())
    if (info.handle == AsHwnd(window.window())) return info;
  return {};
}

bool NearColour(std::uint32_t a, std::uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > 40) return false;
  return true;
}

QPoint OnScreen(SOUI::SHostWnd& host, SOUI::SWindow* control) {
  const SOUI::CRect rc = control->GetWindowRect();
  return host.GetNativeWidget()->mapToGlobal(QPoint(rc.CenterPoint().x, rc.CenterPoint().y));
}

using MainViewWindowPick = MainViewOnEngine;

TEST_F(MainViewWindowPick, TheChangeButtonPicksAWindowThatTheRowShowsAndTheNextRecordingRecords) {
  WindowManagerRun manager;
  ASSERT_TRUE(manager.running());
  // Both clear of the main window in the middle of the first monitor.
  HelperWindow first({"VmFirst", "first window", kFirstColour, 40, 20, 320, 240});
  HelperWindow second({"VmSecond", "second window", kSecondColour, 1540, 800, 320, 240});
  Start();
  views_->pickerResult = 101;
  views_->picked = RecordOf(first);
  ASSERT_EQ(Controller().SwitchToCameraMode('7', '2'), 101);
  SOUI::SWindow* name = Control(L"txt_window_name");
  ASSERT_NE(name, nullptr);
  ASSERT_EQ(name->GetWindowText(), L"first window");

  views_->realPicker = true;
  bool answered = false;
  std::function<void()> answer = [&] {
    auto* picker = dynamic_cast<SOUI::SDlgOptionSelWindow*>(SOUI::SNativeWnd::FromHwnd(CMgrDlgRecall::Instance()->GetTopHwnd()));
    if (!picker || !picker->IsWindowVisible() || picker->GetAdapter()->GetThumbnailTaskCount() != 0 ||
        !QTest::qWaitForWindowExposed(picker->GetNativeWidget()->windowHandle())) {
      uikit_test::Later(answer);
      return;
    }
    const auto& windows = picker->GetAdapter()->GetWindows();
    int index = -1;
    for (size_t i = 0; i < windows.size(); ++i)
      if (windows[i].handle == AsHwnd(second.window())) index = static_cast<int>(i);
    ASSERT_GE(index, 0);
    picker->UpdateLayout();
    auto* view = picker->FindChildByName2<SOUI::STileViewEx>(L"tv_windows");
    ASSERT_TRUE(view && view->GetItemPanel(index));
    XTestInput input;
    const QPoint tile = OnScreen(*picker, view->GetItemPanel(index)->FindChildByName(L"img_window"));
    input.Click(tile.x(), tile.y());
    ASSERT_EVENTUALLY(!picker->FindChildByName(L"btn_ok")->IsDisabled(TRUE));
    const QPoint ok = OnScreen(*picker, picker->FindChildByName(L"btn_ok"));
    input.Click(ok.x(), ok.y());
    answered = true;
  };
  uikit_test::Later(answer);
  {
    XTestInput input;
    Main()->UpdateLayout();
    const QPoint change = OnScreen(*Main(), Control(L"btn_fresh_windows"));
    input.Click(change.x(), change.y());
  }
  ASSERT_EVENTUALLY_WITHIN(answered, kWaitMs);
  ASSERT_EVENTUALLY(name->GetWindowText() == L"second window");

  const std::filesystem::path file = RecordFor(1500);
  ASSERT_FALSE(file.empty());
  const auto frames = FrameColours(file.string(), {{kCanvasWidth / 2, kCanvasHeight / 2}});
  ASSERT_FALSE(frames.empty());
  // The capture may take a frame or two to deliver the window's first picture.
  size_t green = 0;
  for (const auto& frame : frames) green += NearColour(frame[0], kSecondColour);
  EXPECT_GE(green * 10, frames.size() * 8) << green << " of " << frames.size();
  EXPECT_TRUE(NearColour(frames.back()[0], kSecondColour)) << std::hex << frames.back()[0];
}

}  // namespace window_pick_test

// The program's icon in a tray on the test display, used as a person uses it: it docks with the
// tip "Velmaris", a left click brings back the main window closed to the tray, a right click
// opens the menu of the recording's state, whose "退出程序" ends the program with 0, and a tray
// that restarts gets the icon again. Without any tray, closing to the tray minimises.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/WindowManagerRun.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XEmbedTrayHost.h"
#include "tests/support/XTestInput.h"

namespace {

using namespace program_test;

// Clear of the main window, which is centred on the desktop.
constexpr int kTrayX = 100;
constexpr int kTrayY = 1000;

class TrayProgramTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(input_.IsReady());
    input_.MovePointer(3800, 1000);
    tray_ = std::make_unique<XEmbedTrayHost>(kTrayX, kTrayY);
    ASSERT_TRUE(tray_->IsReady());
  }

  // The program with its settings, its main window drawn and its icon docked.
  pid_t StartDocked(const char* settings) {
    Folders folders(scratch_ / "home", scratch_ / "runtime");
    folders.WriteSettings(settings);
    // A session bus without a status-notifier watcher: the icon goes to the XEmbed tray.
    folders.environment.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + (scratch_ / "no-bus").string());
    const pid_t pid = StartTracked(folders);
    main_ = WaitForDrawnMainWindow(rc_);
    if (!main_ || !DockedWithTip()) return -1;
    return pid;
  }
  // The slot of the program's icon, known by its tip (other programs on the display may dock
  // theirs too); -1 while there is none.
  int Slot() {
    const std::vector<unsigned long> icons = tray_->Icons();
    for (size_t i = 0; i < icons.size(); ++i)
      if (XEmbedTrayHost::Title(icons[i]) == "Velmaris") return static_cast<int>(i);
    return -1;
  }
  bool DockedWithTip() { return Eventually([&] { return Slot() >= 0; }); }
  void ClickIcon(bool right) {
    const int slot = Slot();
    input_.Click(tray_->SlotCentreX(slot), tray_->SlotCentreY(), right ? XTestInput::kRight : XTestInput::kLeft);
  }
  // Right-clicks the icon; the one window of the program that shows then (its menu), or an
  // empty rectangle.
  RECT OpenMenu() {
    const std::map<unsigned long, ShownWindow> before = ShownWindowsOfTheProgram();
    ClickIcon(true);
    RECT menu{};
    Eventually([&] {
      std::map<unsigned long, ShownWindow> now = ShownWindowsOfTheProgram();
      for (const auto& [window, shown] : before) now.erase(window);
      if (now.size() != 1) return false;
      menu = now.begin()->second.rect;
      return true;
    });
    return menu;
  }

  XTestInput input_;
  std::unique_ptr<XEmbedTrayHost> tray_;
  HWND main_ = nullptr;
  RECT rc_{};
};

TEST_F(TrayProgramTest, TheIconDocksWithItsTipAndALeftClickBringsBackTheWindowClosedToTheTray) {
  // Docked with the tip "Velmaris".
  ASSERT_GT(StartDocked(kCloseToTray), 0);

  const POINT close = CloseButton(rc_);
  input_.Click(close.x, close.y);
  ASSERT_TRUE(Eventually([&] { return !IsWindowVisible(main_); }));
  ClickIcon(false);
  EXPECT_TRUE(Eventually([&] { return IsWindowVisible(main_) != FALSE; }));
}

TEST_F(TrayProgramTest, TheIdleMenuHoldsThreeItemsAndItsLastEndsTheProgramWithZero) {
  const pid_t pid = StartDocked(kCloseToTray);
  ASSERT_GT(pid, 0);
  const RECT menu = OpenMenu();
  ASSERT_GT(menu.bottom, menu.top);
  // "打开主界面", "设置", "退出程序", at the pointer.
  EXPECT_EQ(menu.bottom - menu.top, 3 * kMenuRowHeight + 2 * kMenuFrame);
  // At the pointer, moved up to stay on the screen.
  EXPECT_EQ(menu.left, tray_->SlotCentreX(Slot()));
  EXPECT_EQ(menu.bottom, 1080);
  input_.Click(menu.left + 40, menu.top + 2 * kMenuRowHeight + kMenuRowHeight / 2);
  EXPECT_EQ(Ended(pid), 0);
}

TEST_F(TrayProgramTest, WhileRecordingTheMenuAddsPauseStopAndTheFloatingBar) {
  ASSERT_GT(StartDocked(kCloseToTray), 0);
  Folders folders(scratch_ / "home", scratch_ / "runtime");
  ASSERT_FALSE(StartRecording(input_, folders, rc_).empty());
  const RECT menu = OpenMenu();
  // "暂停", "终止", "隐藏悬浮窗", then the three of every menu.
  EXPECT_EQ(menu.bottom - menu.top, 6 * kMenuRowHeight + 2 * kMenuFrame);
  // "终止" stops the recording: the record bar's start button comes back.
  input_.Click(menu.left + 40, menu.top + kMenuRowHeight + kMenuRowHeight / 2);
  const POINT start = StartButton(rc_);
  EXPECT_TRUE(Eventually([&] { return ScreenPixel(start.x, start.y) == kStartBlue; }, std::chrono::seconds(60)));
}

TEST_F(TrayProgramTest, ATrayThatRestartsGetsTheIconAgain) {
  ASSERT_GT(StartDocked(kCloseToTray), 0);
  tray_.reset();
  tray_ = std::make_unique<XEmbedTrayHost>(kTrayX, kTrayY);
  ASSERT_TRUE(tray_->IsReady());
  ASSERT_TRUE(DockedWithTip());
  // And it answers: closed to the tray, a click brings the window back.
  const POINT close = CloseButton(rc_);
  input_.Click(close.x, close.y);
  ASSERT_TRUE(Eventually([&] { return !IsWindowVisible(main_); }));
  ClickIcon(false);
  EXPECT_TRUE(Eventually([&] { return IsWindowVisible(main_) != FALSE; }));
}

// With no tray at all, closing to the tray minimises: the window stays reachable from the
// window manager's task list.
TEST_F(ProgramTest, WithoutATrayClosingToTheTrayMinimises) {
  WindowManagerRun manager;
  ASSERT_TRUE(manager.running());
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  input.MovePointer(3800, 1000);
  Folders folders(scratch_ / "home", scratch_ / "runtime");
  folders.WriteSettings(kCloseToTray);
  folders.environment.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + (scratch_ / "no-bus").string());
  ASSERT_GT(StartTracked(folders), 0);
  RECT rc{};
  const HWND main = WaitForDrawnMainWindow(rc);
  ASSERT_NE(main, nullptr);
  const POINT close = CloseButton(rc);
  input.Click(close.x, close.y);
  EXPECT_TRUE(Eventually([&] { return IsIconic(main) != FALSE; }));
}

}  // namespace

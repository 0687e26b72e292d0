// The main window's caption under a window manager, used with the pointer: minimise, maximise and
// restore, the menu under its button, and closing as the stored close type says. The caption's
// menu is a pop-up, with or without a window manager: placed by the program itself, and closed by
// a click outside it, by Escape and when the window is minimised.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "foundation/process/window_helpers.h"
#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/WindowManagerRun.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/keysym.h>

namespace {

using namespace program_test;

constexpr char kCloseMinimises[] = "[window]\nwindow_close_tip=0\nwindow_close_type=0\n";
// The test server's two monitors side by side.
constexpr int kMonitorWidth = 1920;

int Width(const RECT& r) { return r.right - r.left; }

bool Shown(HWND main) { return IsWindowVisible(main) && !IsIconic(main); }

// The window's place, once its start button is drawn there.
bool Drawn(HWND main, RECT& rc) {
  return GetWindowRect(main, &rc) && ScreenPixel(StartButton(rc).x, StartButton(rc).y) == kStartBlue;
}

class CaptionTest : public ProgramTest {
 protected:
  // Starts the program under the window manager with these settings; its main window, drawn.
  HWND StartShown(const char* settings, RECT& rc) {
    folders_.emplace(scratch_ / "home", scratch_ / "runtime");
    folders_->WriteSettings(settings);
    pid_ = StartTracked(*folders_);
    if (pid_ <= 0) return nullptr;
    return WaitForDrawnMainWindow(rc);
  }
  // The pointer stays on the button until the click had its effect: the window manager holds a
  // press on a window back until it has raised and focused the window, and a release that
  // the program sees away from the button is no click.
  void Click(POINT p) { input_.Click(p.x, p.y); }
  // Away again, so no button keeps its hover look or tooltip.
  void PointerAway() { input_.MovePointer(3800, 1000); }

  XTestInput input_;
  WindowManagerRun manager_;
  std::optional<Folders> folders_;
  pid_t pid_ = -1;
};

TEST_F(CaptionTest, MinimiseMaximiseRestoreAndTheMenuUnderItsButton) {
  ASSERT_TRUE(input_.IsReady());
  ASSERT_TRUE(manager_.running());
  input_.MovePointer(3800, 1000);
  RECT normal{};
  const HWND main = StartShown(kCloseMinimises, normal);
  ASSERT_NE(main, nullptr);

  Click(MinButton(normal));
  ASSERT_TRUE(Eventually([main] { return IsIconic(main) != FALSE; }));
  PointerAway();
  SwitchToThisWindow(main, TRUE);
  ASSERT_TRUE(Eventually([&] { return Shown(main) && Drawn(main, normal); }));

  Click(MaxButton(normal));
  RECT maximised{};
  ASSERT_TRUE(Eventually([&] { return Drawn(main, maximised) && Width(maximised) > Width(normal); }));
  // The restore button now sits where the maximise button was.
  Click(MaxButton(maximised));
  RECT restored{};
  ASSERT_TRUE(Eventually([&] { return Drawn(main, restored) && Width(restored) == Width(normal); }));
  PointerAway();

  // The menu opens 10 px under the menu button (16 high on the caption's middle, 100 from the right).
  const POINT expected{restored.right - 100, restored.top + 28 + 10};
  const auto menuShown = [&] {
    for (const POINT& p : TopLevelCorners())
      if (p.x == expected.x && p.y == expected.y) return true;
    return false;
  };
  Click(MenuButton(restored));
  EXPECT_TRUE(Eventually(menuShown)) << "expected a menu at " << expected.x << "," << expected.y;
}

TEST_F(CaptionTest, CloseTypeZeroMinimises) {
  ASSERT_TRUE(input_.IsReady());
  ASSERT_TRUE(manager_.running());
  input_.MovePointer(3800, 1000);
  RECT rc{};
  const HWND main = StartShown(kCloseMinimises, rc);
  ASSERT_NE(main, nullptr);
  Click(CloseButton(rc));
  EXPECT_TRUE(Eventually([main] { return IsIconic(main) != FALSE; }));
  EXPECT_EQ(kill(pid_, 0), 0) << "close type 0 keeps the program running";
}

TEST_F(CaptionTest, CloseTypeOneLeaves) {
  ASSERT_TRUE(input_.IsReady());
  ASSERT_TRUE(manager_.running());
  input_.MovePointer(3800, 1000);
  RECT rc{};
  ASSERT_NE(StartShown(kCloseLeaves, rc), nullptr);
  Click(CloseButton(rc));
  EXPECT_EQ(Ended(pid_), 0);
}

// With a window manager (true) and without one.
class CaptionMenuTest : public ProgramTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (GetParam()) manager_.emplace();
    ASSERT_TRUE(input_.IsReady());
    ASSERT_TRUE(!manager_ || manager_->running());
    input_.MovePointer(3800, 1000);
    ASSERT_NO_FATAL_FAILURE(StartDrawn(kCloseMinimises));
  }
  void TearDown() override {
    ProgramTest::TearDown();
    manager_.reset();
  }
  // The menu as a pop-up of the program 10 px under its button.
  bool MenuShown() const {
    const POINT expected{run_.rc.right - 100, run_.rc.top + 28 + 10};
    for (const POINT& p : PopupCorners())
      if (p.x == expected.x && p.y == expected.y) return true;
    return false;
  }
  // Opens the menu and waits until it holds the pointer, so that a click outside reaches it.
  void OpenMenu() {
    const POINT button = MenuButton(run_.rc);
    PointerGrabbedFrom grab(run_.main);
    input_.Click(button.x, button.y);
    ASSERT_TRUE(Eventually([&] { return MenuShown(); })) << "the menu did not open as a pop-up under its button";
    ASSERT_TRUE(Eventually([&] { return grab.Now(); })) << "the menu does not hold the pointer";
  }

  XTestInput input_;
  std::optional<WindowManagerRun> manager_;
};

TEST_P(CaptionMenuTest, ClosesOnAClickOutsideOnEscapeAndWhenTheWindowIsMinimised) {
  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  input_.Click(3800, 1000);
  EXPECT_TRUE(Eventually([&] { return !MenuShown(); })) << "a click outside left the menu open";

  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  input_.Key(XK_Escape);
  EXPECT_TRUE(Eventually([&] { return !MenuShown(); })) << "Escape left the menu open";

  ASSERT_NO_FATAL_FAILURE(OpenMenu());
  input_.MovePointer(3800, 1000);
  ShowWindow(run_.main, SW_MINIMIZE);
  EXPECT_TRUE(Eventually([&] { return !MenuShown(); })) << "minimising the window left its menu open";
  EndTheRun();
}

// A window at the right edge of the left-hand monitor: its menu, which would hang past the window's
// edge onto the right-hand monitor, stays on the window's monitor at the height under the button.
TEST_P(CaptionMenuTest, StaysOnTheWindowsMonitor) {
  const int width = run_.rc.right - run_.rc.left;
  MoveWindowOnTheServer(run_.main, kMonitorWidth - width, 100);
  ASSERT_TRUE(Eventually([&] { return Drawn(run_.main, run_.rc) && run_.rc.right == kMonitorWidth; }));
  input_.MovePointer(3800, 1000);
  const POINT button = MenuButton(run_.rc);
  input_.Click(button.x, button.y);
  std::optional<RECT> menu;
  ASSERT_TRUE(Eventually([&] {
    for (const auto& [window, shown] : ShownWindowsOfTheProgram())
      if (shown.placedByItself && shown.rect.top == run_.rc.top + 28 + 10) menu = shown.rect;
    return menu.has_value();
  })) << "the menu did not open under its button";
  EXPECT_LE(menu->right, kMonitorWidth);
  EXPECT_GE(menu->left, run_.rc.left);
  input_.Key(XK_Escape);
  EndTheRun();
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, CaptionMenuTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "UnderAWindowManager" : "WithoutOne";
                         });

}  // namespace

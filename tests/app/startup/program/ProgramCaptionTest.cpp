// The main window's caption under a window manager, used with the pointer: minimise, maximise and
// restore, the menu under its button, and closing as the stored close type says.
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

namespace {

using namespace program_test;

constexpr char kCloseMinimises[] = "[window]\nwindow_close_tip=0\nwindow_close_type=0\n";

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

}  // namespace

// The program on a desktop scaled to 150 % (the X server's resources say 144 dpi, as a desktop's
// scaling setting writes them): the main window grows by half, and the caption's menu opens
// 15 px under its button, the gap scaled with the window. A termination signal while the menu is
// open still ends the program.
#include <gtest/gtest.h>

#include <signal.h>

#include "foundation/process/window_helpers.h"
#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/app/startup/program/scaled_desktop.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"

namespace {

using namespace program_test;

TEST_F(ProgramTest, AtOneHundredFiftyPercentTheMenuOpensFifteenPixelsUnderItsButtonAndASignalStillEndsTheProgram) {
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  input.MovePointer(3800, 1000);
  ServerDpi dpi(144);
  Folders folders(scratch_ / "home", scratch_ / "runtime");
  const pid_t pid = StartTracked(folders);
  ASSERT_GT(pid, 0);
  const HWND main = WaitForWindow(kTitle, kClass, kStartTimeoutMs);
  ASSERT_NE(main, nullptr);
  // Every length of the layout half as long again.
  RECT rc{};
  ASSERT_TRUE(Eventually([&] { return ShownAtOneHundredFiftyPercent(main, rc); }))
      << "window " << rc.left << "," << rc.top << " " << rc.right - rc.left << "x" << rc.bottom - rc.top << " pixel "
      << std::hex << ScaledStartButtonPixel(rc);

  // The menu button: 1.5 × 100 from the right edge, 24 wide, its bottom 1.5 × 28 down.
  input.Click(rc.right - 150 + 12, rc.top + 30);
  input.MovePointer(3800, 1000);
  const POINT expected{rc.right - 150, rc.top + 42 + 15};
  EXPECT_TRUE(Eventually([&] {
    for (const POINT& p : TopLevelCorners())
      if (p.x == expected.x && p.y == expected.y) return true;
    return false;
  })) << "expected a menu at " << expected.x << "," << expected.y;

  // The open menu runs a loop of its own; the signal ends it too.
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Ended(pid), 0);
}

}  // namespace

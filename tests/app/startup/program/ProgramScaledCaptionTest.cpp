// The program on a desktop scaled to 150 % (the X server's resources say 144 dpi, as a desktop's
// scaling setting writes them): the main window grows by half, and the caption's menu opens
// 15 px under its button, the gap scaled with the window. A termination signal while the menu is
// open still ends the program.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>

#include "foundation/process/window_helpers.h"
#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using namespace program_test;

// The root window's resources say this dpi while the object lives; the former text comes back.
class ServerDpi {
 public:
  explicit ServerDpi(int dpi) : display_(XOpenDisplay(nullptr)) {
    if (!display_) return;
    if (char* former = XResourceManagerString(display_)) former_ = former;
    Set(former_ + "Xft.dpi:\t" + std::to_string(dpi) + "\n");
  }
  ~ServerDpi() {
    if (!display_) return;
    Set(former_);
    XCloseDisplay(display_);
  }
  ServerDpi(const ServerDpi&) = delete;
  ServerDpi& operator=(const ServerDpi&) = delete;

 private:
  void Set(const std::string& text) {
    XChangeProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    XSync(display_, False);
  }

  Display* display_;
  std::string former_;
};

constexpr int kScaledWidth = 902 * 3 / 2;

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
  // Every length of the layout half as long again: the start button 1.5 × (16 + 78) from the right
  // edge, 1.5 × (41 + 35) down.
  RECT rc{};
  ASSERT_TRUE(Eventually([&] {
    return IsWindowVisible(main) && GetWindowRect(main, &rc) && rc.right - rc.left == kScaledWidth &&
           ScreenPixel(rc.right - 141, rc.top + 114) == kStartBlue;
  })) << "window " << rc.left << "," << rc.top << " " << rc.right - rc.left << "x" << rc.bottom - rc.top << " pixel "
      << std::hex << ScreenPixel(rc.right - 141, rc.top + 114);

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

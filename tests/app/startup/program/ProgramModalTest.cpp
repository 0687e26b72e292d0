// The main window's modal dialogs, used with the pointer under a window manager and without one:
// 设置 names the main window as its owner to the X server (WM_TRANSIENT_FOR) and stays above it when
// the main window's caption is clicked; its close button closes it, and the main window then
// opens 任务's dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/WindowManagerRun.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

using namespace program_test;

// The page buttons at the foot of the main window's left column (120 wide, 40 high buttons), over
// the 40-pixel bottom bar.
POINT SettingsButton(const RECT& main) { return POINT{main.left + 60, main.bottom - 40 - 60}; }
POINT TaskButton(const RECT& main) { return POINT{main.left + 60, main.bottom - 40 - 20}; }
// 设置's close button: 16 square, 20 from the right of its caption (40 high) inside its 7-pixel
// shadow.
POINT SettingsCloseButton(const RECT& dialog) { return POINT{dialog.right - 7 - 20 - 8, dialog.top + 7 + 20}; }

Window XWindow(HWND hwnd) { return static_cast<Window>(reinterpret_cast<std::uintptr_t>(hwnd)); }

HWND ShownWindowTitled(const wchar_t* title) {
  const HWND hwnd = FindWindowW(kClass, title);
  return hwnd && IsWindowVisible(hwnd) ? hwnd : nullptr;
}

class XView {
 public:
  XView() : d_(XOpenDisplay(nullptr)) {}
  ~XView() {
    if (d_) XCloseDisplay(d_);
  }
  XView(const XView&) = delete;
  XView& operator=(const XView&) = delete;

  Window TransientFor(HWND hwnd) {
    Window owner = 0;
    return XGetTransientForHint(d_, XWindow(hwnd), &owner) ? owner : 0;
  }
  // Whether `upper`'s top-level window (its frame under a window manager) lies above `lower`'s.
  bool StackedAbove(HWND upper, HWND lower) {
    const Window u = TopLevelOf(XWindow(upper)), l = TopLevelOf(XWindow(lower));
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d_, DefaultRootWindow(d_), &root, &parent, &children, &count)) return false;
    const std::vector<Window> order(children, children + count);
    if (children) XFree(children);
    const auto at = [&order](Window w) { return std::find(order.begin(), order.end(), w); };
    return at(u) != order.end() && at(l) != order.end() && at(u) > at(l);
  }
  Window Focused() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d_, &focus, &revert);
    return focus;
  }
  // Returns once the window manager has handled what reached the server before: it answers a
  // frame-extents request of a window of ours in turn.
  bool SyncWithTheManager() {
    const Window probe = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 1, 1, 0, 0, 0);
    const Atom extents = XInternAtom(d_, "_NET_FRAME_EXTENTS", False);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = probe;
    e.xclient.message_type = XInternAtom(d_, "_NET_REQUEST_FRAME_EXTENTS", False);
    e.xclient.format = 32;
    XSendEvent(d_, DefaultRootWindow(d_), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(d_, False);
    const bool answered = Eventually([&] {
      Atom type = None;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* data = nullptr;
      XGetWindowProperty(d_, probe, extents, 0, 4, False, XA_CARDINAL, &type, &format, &items, &after, &data);
      if (data) XFree(data);
      return type == XA_CARDINAL;
    });
    XDestroyWindow(d_, probe);
    XSync(d_, False);
    return answered;
  }

 private:
  Window TopLevelOf(Window w) {
    for (;;) {
      Window root = 0, parent = 0;
      Window* children = nullptr;
      unsigned count = 0;
      if (!XQueryTree(d_, w, &root, &parent, &children, &count)) return w;
      if (children) XFree(children);
      if (parent == root || !parent) return w;
      w = parent;
    }
  }

  Display* d_;
};

// With a window manager (true) and without one.
class ModalDialogTest : public ProgramTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (IsSkipped()) return;
    if (GetParam()) manager_.emplace();
    ASSERT_TRUE(input_.IsReady());
    ASSERT_TRUE(!manager_ || manager_->running());
    input_.MovePointer(3800, 1000);
    ASSERT_NO_FATAL_FAILURE(StartDrawn(kCloseLeaves));
  }
  void TearDown() override {
    ProgramTest::TearDown();
    manager_.reset();
  }

  XTestInput input_;
  std::optional<WindowManagerRun> manager_;
};

TEST_P(ModalDialogTest, SettingsStaysAboveTheClickedMainWindowAndClosesByItsButtonThenTheTaskDialogOpens) {
  const POINT settings = SettingsButton(run_.rc);
  input_.Click(settings.x, settings.y);
  HWND dialog = nullptr;
  ASSERT_TRUE(Eventually([&] { return (dialog = ShownWindowTitled(L"设置")) != nullptr; })) << "设置 did not open";
  XView server;
  EXPECT_EQ(server.TransientFor(dialog), XWindow(run_.main));
  ASSERT_TRUE(Eventually([&] { return server.StackedAbove(dialog, run_.main); }));

  // The caption, left of its buttons and above the dialog.
  input_.Click(run_.rc.left + 100, run_.rc.top + 20);
  input_.MovePointer(3800, 1000);
  if (manager_) {
    ASSERT_TRUE(server.SyncWithTheManager());
  }
  EXPECT_TRUE(Eventually([&] { return server.StackedAbove(dialog, run_.main); }))
      << "the main window covers its dialog; " << DescribeWindowsAt(run_.rc.left + 100, run_.rc.top + 100);

  RECT rc{};
  ASSERT_TRUE(GetWindowRect(dialog, &rc));
  const POINT close = SettingsCloseButton(rc);
  // The pointer stays on the button until the click had its effect: a window manager may hold the
  // press back until it has focused the window, and a release seen away from the button is no click.
  input_.Click(close.x, close.y);
  ASSERT_TRUE(Eventually([&] { return ShownWindowTitled(L"设置") == nullptr; }))
      << "设置 stayed open; " << DescribeWindowsAt(close.x, close.y);

  const POINT task = TaskButton(run_.rc);
  input_.Click(task.x, task.y);
  HWND taskDialog = nullptr;
  ASSERT_TRUE(Eventually([&] { return (taskDialog = ShownWindowTitled(L"录屏任务")) != nullptr; }))
      << "the task dialog did not open";
  EXPECT_EQ(server.TransientFor(taskDialog), XWindow(run_.main));
  // Escape goes to the window with the keyboard.
  ASSERT_TRUE(Eventually([&] { return server.Focused() == XWindow(taskDialog); }));
  input_.Key(XK_Escape);
  ASSERT_TRUE(Eventually([&] { return ShownWindowTitled(L"录屏任务") == nullptr; }))
      << "the task dialog stayed open";
  EndTheRun();
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, ModalDialogTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "UnderAWindowManager" : "WithoutOne";
                         });

}  // namespace

// The main window's modal dialogs, used with the pointer under a window manager and without one:
// 设置 names the main window as its owner to the X server (WM_TRANSIENT_FOR) and stays above it when
// the main window's caption is clicked; its close button closes it, and the main window then
// opens 任务's dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/managed_program_fixture.h"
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

// Under a window manager, each dialog that keeps the main window waiting: opened, then the main
// window clicked where no dialog covers it; the keys go to the dialog again, and Escape closes it.
enum class Waiting { kSettings, kTasks, kTaskEditor };

class KeysAfterAClickOnTheOwnerTest : public ManagedProgramTest, public ::testing::WithParamInterface<Waiting> {
 protected:
  void SetUp() override {
    ManagedProgramTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(StartDrawn(kCloseLeaves));
  }

  // The shown window of the program with that size (the task dialog and its editor share a title).
  static Window ShownWindowSized(int width, int height) {
    for (const auto& [window, rect] : TopLevelWindows())
      if (rect.right - rect.left == width && rect.bottom - rect.top == height) return window;
    return 0;
  }
  // Opens the dialog as a person does; its window, or 0. The pointer stays on what it clicked: a
  // window manager may hold a press back until it has focused the window, and a release seen
  // away from a button is no click.
  Window Open(Waiting which) {
    const POINT opener = which == Waiting::kSettings ? SettingsButton(run_.rc) : TaskButton(run_.rc);
    input_.Click(opener.x, opener.y);
    HWND dialog = nullptr;
    const wchar_t* title = which == Waiting::kSettings ? L"设置" : L"录屏任务";
    if (!Eventually([&] { return (dialog = ShownWindowTitled(title)) != nullptr; })) return 0;
    if (which != Waiting::kTaskEditor) return XWindow(dialog);
    // The task dialog's 定时录制 page, then its 添加定时任务 button, from the dialog's layout. On a
    // busy machine the window manager may still be placing the dialog at the first try, and the
    // clicks land beside it: a person would click again.
    Window editor = 0;
    for (int attempt = 0; attempt < 3 && editor == 0; ++attempt) {
      RECT rc{};
      GetWindowRect(dialog, &rc);
      input_.Click(rc.left + 279, rc.top + 74);
      input_.Click(rc.left + 82, rc.top + 127);
      Eventually([&] { return (editor = ShownWindowSized(424, 534)) != 0; }, std::chrono::seconds(10));
      if (editor == 0)
        notOpened_ = "the task dialog at " + std::to_string(rc.left) + "," + std::to_string(rc.top) +
                     "; at its add button: " + DescribeWindowsAt(rc.left + 82, rc.top + 127);
    }
    return editor;
  }
  // Why the last Open found no dialog, when it can tell.
  std::string notOpened_;
  // A point of the main window no other window of the program covers.
  POINT UncoveredPointOfTheMainWindow() {
    const RECT& m = run_.rc;
    const POINT candidates[] = {{m.left + 100, m.top + 20}, {m.left + 20, m.top + 100}, {m.left + 20, m.bottom - 20},
                                {m.right - 20, m.bottom - 20}};
    const auto shown = TopLevelWindows();
    for (const POINT p : candidates) {
      const bool covered = std::any_of(shown.begin(), shown.end(), [&](const auto& entry) {
        const RECT& r = entry.second;
        return entry.first != XWindow(run_.main) && p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
      });
      if (!covered) return p;
    }
    return candidates[0];
  }
};

TEST_P(KeysAfterAClickOnTheOwnerTest, EscapeClosesTheDialogAfterAClickOnTheMainWindow) {
  const Window dialog = Open(GetParam());
  ASSERT_NE(dialog, 0u) << "the dialog did not open; " << notOpened_;
  XView server;
  ASSERT_TRUE(Eventually([&] { return server.Focused() == dialog; })) << "the opened dialog never had the keys";

  const POINT click = UncoveredPointOfTheMainWindow();
  input_.Click(click.x, click.y);
  ASSERT_TRUE(server.SyncWithTheManager());
  EXPECT_TRUE(Eventually([&] { return server.Focused() == dialog; }, std::chrono::seconds(10)))
      << "the keys stay with window 0x" << std::hex << server.Focused() << ", not the dialog 0x" << dialog << std::dec
      << "; " << DescribeWindowsAt(click.x, click.y);
  input_.Key(XK_Escape);
  EXPECT_TRUE(Eventually([&] { return TopLevelWindows().count(dialog) == 0; }))
      << "Escape left the dialog open";
  EndTheRun();
}

INSTANTIATE_TEST_SUITE_P(EachWaitingDialog, KeysAfterAClickOnTheOwnerTest,
                         ::testing::Values(Waiting::kSettings, Waiting::kTasks, Waiting::kTaskEditor),
                         [](const ::testing::TestParamInfo<Waiting>& info) {
                           switch (info.param) {
                             case Waiting::kSettings: return "Settings";
                             case Waiting::kTasks: return "Tasks";
                             default: return "TaskEditor";
                           }
                         });

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWindowManager, ModalDialogTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "UnderAWindowManager" : "WithoutOne";
                         });

}  // namespace

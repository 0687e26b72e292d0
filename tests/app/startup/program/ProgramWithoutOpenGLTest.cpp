// The program on a machine whose OpenGL cannot start (libglvnd finds no EGL vendor): the first
// run says so before anything is set up, the engine's own failure is told next, the main window
// still comes, a recording is refused without a file, and the program ends cleanly.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdint>
#include <filesystem>

#include "foundation/process/window_helpers.h"
#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using namespace program_test;

// A shown box of the program other than `before` (boxes answered earlier may linger hidden).
HWND ShownBoxOtherThan(HWND before) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return nullptr;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  HWND found = nullptr;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !found; ++i) {
      const HWND candidate = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(children[i]));
      if (candidate != before && IsWindowVisible(candidate) && GetWindowTextStr(candidate) == L"提示" &&
          WindowHasClassW(candidate, kClass))
        found = candidate;
    }
    if (children) XFree(children);
  }
  XCloseDisplay(d);
  return found;
}

// Ends a box with its default button: a click on its text takes the keyboard there, then Return.
void Answer(XTestInput& input, HWND box) {
  RECT rc{};
  if (!GetWindowRect(box, &rc)) return;
  input.Click(rc.left + 30, rc.top + 25);
  input.Key(XK_Return);
  input.MovePointer(3800, 1000);
}

// Waits for a shown box other than `before` and answers it.
HWND AnswerNextBox(XTestInput& input, HWND before) {
  HWND box = nullptr;
  if (!Eventually([&] { return (box = ShownBoxOtherThan(before)) != nullptr; }, std::chrono::seconds(60)))
    return nullptr;
  Answer(input, box);
  return box;
}

TEST_F(ProgramTest, WithoutOpenGLTheUserIsToldTheWindowComesAndRecordingIsRefused) {
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  input.MovePointer(3800, 1000);
  Folders folders(scratch_ / "home", scratch_ / "runtime");
  folders.environment.push_back("__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl_vendor.json");
  const pid_t pid = StartTracked(folders);
  ASSERT_GT(pid, 0);

  // The graphics check runs before the program's folders are made: looked at while its box waits,
  // as the program goes on to make them once it is answered.
  HWND graphicsBox = nullptr;
  ASSERT_TRUE(Eventually([&] { return (graphicsBox = ShownBoxOtherThan(nullptr)) != nullptr; },
                         std::chrono::seconds(60)));
  EXPECT_FALSE(fs::exists(folders.DataFolder()));
  Answer(input, graphicsBox);
  EXPECT_EQ(FindWindowW(kClass, kTitle), nullptr);
  // Then the engine tells why it could not start (and each video reset that fails says so too),
  // before the main window shows.
  HWND last = graphicsBox;
  int engineBoxes = 0;
  RECT rc{};
  ASSERT_TRUE(Eventually([&] {
    if (const HWND box = ShownBoxOtherThan(last)) {
      Answer(input, box);
      last = box;
      ++engineBoxes;
      return false;
    }
    const HWND main = FindWindowW(kClass, kTitle);
    return main && IsWindowVisible(main) && GetWindowRect(main, &rc) &&
           ScreenPixel(StartButton(rc).x, StartButton(rc).y) == kStartBlue;
  }, std::chrono::seconds(120)));
  EXPECT_GE(engineBoxes, 1);
  EXPECT_TRUE(fs::exists(folders.DataFolder()));
  input.Click(StartButton(rc).x, StartButton(rc).y);
  input.MovePointer(3800, 1000);
  // Refused with the engine's text.
  ASSERT_NE(AnswerNextBox(input, last), nullptr);
  EXPECT_TRUE(!fs::exists(folders.Videos()) || fs::is_empty(folders.Videos()));

  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Ended(pid), 0);
}

}  // namespace

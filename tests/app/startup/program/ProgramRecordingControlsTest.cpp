// A recording started with the record bar's start button, as a person sees it: the pause and stop
// buttons tip their hotkeys, time and size grow, the choices that would change the recording are
// shut while it runs and the keystroke switch stays usable; the stop button shows the loading
// window over the main window until the file is done, and the file plays and is listed.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"
#include "tests/support/media_check.h"
#include "tests/support/root_watch.h"
#include "tests/support/x11_text_property.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using namespace program_test;

// The mode, sound and monitor lists on the recording page: right of their 56-pixel labels, in
// 36-pixel rows under the page's heading, 120 px from the window's left edge past the page buttons.
POINT ModeList(const RECT& main) { return POINT{main.left + 120 + 16 + 56 + 75, main.top + 41 + 70 + 10 + 19 + 6 + 18}; }
POINT SoundList(const RECT& main) { return POINT{ModeList(main).x, ModeList(main).y + 36}; }
POINT MonitorList(const RECT& main) { return POINT{ModeList(main).x, SoundList(main).y + 36}; }
// The record bar's band left of the start area: the size text and the elapsed time.
RECT TimeAndSize(const RECT& main) {
  const LONG right = main.right - 16 - 156 - 12;
  return RECT{right - 320, main.top + 41 + 17, right, main.top + 41 + 53};
}
// The page buttons, 120 wide and 40 high, from the top of the pages.
POINT RecordingPageButton(const RECT& main) { return POINT{main.left + 60, main.top + 41 + 70 + 20}; }
constexpr unsigned long kListWhite = 0xFFFFFF;
POINT PauseButton(const RECT& main) { return POINT{main.right - 16 - 156 + 38, main.top + 41 + 35}; }

std::string NameOf(Display* d, Window w) { return Utf8WindowProperty(d, w, "_NET_WM_NAME"); }

// Whether the program's tip window shows on the root with that text, or with any when none is given.
bool TipShows(const std::optional<std::string>& text) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  bool found = false;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !found; ++i) {
      XWindowAttributes a{};
      found = XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
              NameOf(d, children[i]) == "template_stooltipcmn" &&
              (!text || Utf8WindowProperty(d, children[i], "_NET_WM_ICON_NAME") == *text);
    }
    if (children) XFree(children);
  }
  XCloseDisplay(d);
  return found;
}

// A tip shows when the pointer comes onto its control. The start button sits where the pause
// button comes, so the pointer first leaves and every tip is gone; the move onto the button then
// is a fresh entry whatever the kit showed before. A person whose tip did not come moves away and
// back: so does the test, a few times, before it gives up.
bool HoverShowsTip(XTestInput& input, POINT button, const std::string& text) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    input.MovePointer(3800, 1000);
    if (!Eventually([] { return !TipShows(std::nullopt); })) return false;
    input.MovePointer(button.x, button.y);
    input.MovePointer(button.x + 1, button.y);
    if (Eventually([&] { return TipShows(text); }, std::chrono::seconds(5))) return true;
  }
  return false;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(ProgramTest, StartButtonRecordsWithTippedButtonsAndLockedChoicesAndStopShowsLoadingThenTheListedFile) {
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  input.MovePointer(3800, 1000);
  Folders folders(scratch_ / "home", scratch_ / "runtime");
  const pid_t pid = StartTracked(folders);
  ASSERT_GT(pid, 0);
  RECT rc{};
  const HWND main = WaitForDrawnMainWindow(rc);
  ASSERT_NE(main, nullptr);
  // The lists open while nothing records, so the clicks below hit them.
  for (const POINT list : {ModeList(rc), SoundList(rc), MonitorList(rc)}) {
    input.Click(list.x, list.y);
    ASSERT_TRUE(Eventually([] { return !PopupCorners().empty(); })) << "the list did not open when idle";
    input.Key(XK_Escape);
    ASSERT_TRUE(Eventually([] { return PopupCorners().empty(); }));
  }
  input.MovePointer(3800, 1000);

  const fs::path file = StartRecording(input, folders, rc);
  ASSERT_FALSE(file.empty());
  EXPECT_TRUE(HoverShowsTip(input, PauseButton(rc), "暂停录制（Ctrl+P）")) << "the pause button's tip";
  EXPECT_TRUE(HoverShowsTip(input, StopButton(rc), "结束录制（Ctrl+R）")) << "the stop button's tip";
  input.MovePointer(3800, 1000);
  const auto ticking = ScreenArea(TimeAndSize(rc));
  EXPECT_TRUE(Eventually([&] { return ScreenArea(TimeAndSize(rc)) != ticking; })) << "time and size stood still";

  for (const POINT list : {ModeList(rc), SoundList(rc), MonitorList(rc)}) input.Click(list.x, list.y);
  std::vector<std::vector<unsigned long>> switches;
  for (const int row : {kWatermark, kSegments, kAutoStop, kKeystrokes}) switches.push_back(ScreenArea(ToolSwitch(rc, row)));
  for (const int row : {kWatermark, kSegments, kAutoStop}) input.Click(Middle(ToolSwitch(rc, row)).x, Middle(ToolSwitch(rc, row)).y);
  // The keystroke switch, clicked last, turns: the clicks before it had their turn by then.
  input.Click(Middle(ToolSwitch(rc, kKeystrokes)).x, Middle(ToolSwitch(rc, kKeystrokes)).y);
  input.MovePointer(3800, 1000);
  EXPECT_TRUE(Eventually([&] { return ScreenArea(ToolSwitch(rc, kKeystrokes)) != switches[3]; }))
      << "the keystroke switch did not turn while recording";
  EXPECT_TRUE(PopupCorners().empty()) << "a list opened while recording";
  EXPECT_EQ(ScreenArea(ToolSwitch(rc, kWatermark)), switches[0]) << "the watermark switch turned while recording";
  EXPECT_EQ(ScreenArea(ToolSwitch(rc, kSegments)), switches[1]) << "the segment switch turned while recording";
  EXPECT_EQ(ScreenArea(ToolSwitch(rc, kAutoStop)), switches[2]) << "the auto-stop switch turned while recording";

  RootWatch watch;
  const POINT stop = StopButton(rc);
  input.Click(stop.x, stop.y);
  input.MovePointer(3800, 1000);
  RECT loading{};
  EXPECT_TRUE(Eventually([&] { return watch.MappedAndUnmapped("加载中", loading); }, std::chrono::seconds(60)))
      << "the loading window did not come and go";
  EXPECT_TRUE(SameRect(loading, rc)) << "the loading window is not over the main window";
  ASSERT_TRUE(Eventually([&] { return IsListed(folders, file); }, std::chrono::seconds(60)));
  // The file page, whose list is white below its rows, takes the preview's place, and gives it back
  // with the recording page's button.
  const POINT underTheRows{rc.left + 420 + 20, rc.top + 300};
  EXPECT_TRUE(Eventually([&] { return ScreenPixel(underTheRows.x, underTheRows.y) == kListWhite; }))
      << "the file page did not show in the preview's place";
  input.Click(RecordingPageButton(rc).x, RecordingPageButton(rc).y);
  input.MovePointer(3800, 1000);
  EXPECT_TRUE(Eventually([&] { return ScreenPixel(underTheRows.x, underTheRows.y) != kListWhite; }))
      << "the preview did not come back on the recording page";
  const MediaCheck media = CheckMedia(file.string());
  EXPECT_TRUE(media.opened);
  EXPECT_GT(media.videoFrames, 0);
  EXPECT_EQ(media.decodeErrors, 0);

  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Ended(pid), 0);
}

}  // namespace

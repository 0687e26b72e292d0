// While a recording runs, the choices that would change it are disabled: the mode and sound lists
// open when idle and stay shut while recording.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>

#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/keysym.h>

namespace {

using namespace program_test;

// The mode and sound lists on the recording page: right of their 48-pixel labels, in 36-high rows
// under the page's heading, 120 px from the window's left edge past the page buttons.
POINT ModeList(const RECT& main) { return POINT{main.left + 120 + 16 + 48 + 75, main.top + 41 + 70 + 10 + 19 + 6 + 18}; }
POINT SoundList(const RECT& main) { return POINT{ModeList(main).x, ModeList(main).y + 36}; }

TEST_F(ProgramTest, TheModeAndSoundListsOpenWhenIdleAndStayShutWhileRecording) {
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  input.MovePointer(3800, 1000);
  Folders folders(scratch_ / "home", scratch_ / "runtime");
  const pid_t pid = StartTracked(folders);
  ASSERT_GT(pid, 0);
  RECT rc{};
  ASSERT_NE(WaitForDrawnMainWindow(rc), nullptr);
  for (const POINT list : {ModeList(rc), SoundList(rc)}) {
    input.Click(list.x, list.y);
    ASSERT_TRUE(Eventually([] { return !PopupCorners().empty(); })) << "the list did not open when idle";
    input.Key(XK_Escape);
    ASSERT_TRUE(Eventually([] { return PopupCorners().empty(); }));
  }
  input.MovePointer(3800, 1000);

  const fs::path file = StartRecording(input, folders, rc);
  ASSERT_FALSE(file.empty());
  input.Click(ModeList(rc).x, ModeList(rc).y);
  input.Click(SoundList(rc).x, SoundList(rc).y);
  input.MovePointer(3800, 1000);
  // Both clicks were taken once the stop button, clicked after them, acted.
  input.Click(StopButton(rc).x, StopButton(rc).y);
  ASSERT_TRUE(Eventually([&] { return IsListed(folders, file); }, std::chrono::seconds(60)));
  EXPECT_TRUE(PopupCorners().empty()) << "a list opened while recording";

  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Ended(pid), 0);
}

}  // namespace

// The recorder as a user starts it: its main window appears under the program's title and window
// class, a termination signal ends it cleanly with its settings written, and a second start only
// brings the first one forward, whatever session it comes from.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>

#include "foundation/process/window_helpers.h"
#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/WindowManagerRun.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"
#include "tests/support/media_check.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/keysym.h>

namespace {

using namespace program_test;

TEST_F(ProgramTest, MainWindowShowsUnderItsTitleAndClassAndASignalEndsTheProgramCleanly) {
  Folders folders(scratch_ / "home", scratch_ / "runtime");
  const pid_t pid = StartTracked(folders);
  ASSERT_GT(pid, 0);
  const HWND main = WaitForWindow(kTitle, kClass, kStartTimeoutMs);
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(WindowHasClassW(main, L"velmaris"));
  // The caption shows the window once the main window's initialisation ran.
  EXPECT_TRUE(Eventually([main] { return IsWindowVisible(main) != FALSE; }));
  EXPECT_EQ(GetWindowThreadProcessId(main, nullptr), static_cast<DWORD>(pid));

  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Ended(pid), 0);
  EXPECT_TRUE(fs::exists(folders.DataFolder() / "setting.ini"));
  EXPECT_TRUE(fs::exists(folders.DataFolder() / "data-info-files.xml"));
}

// The first instance's main window was hidden by its own hotkey; the second start shows it and
// makes it the active window through the first one's own window kit, which then knows it shows:
// the same hotkey hides it again. A second start with a data folder of its own leaves nothing in
// it; one of the same user from another session (another runtime folder) is stopped by the data
// folder's lock.
enum class SecondStart { kOtherDataFolder, kOtherSession };

class SecondStartTest : public ProgramTest, public ::testing::WithParamInterface<SecondStart> {};

TEST_P(SecondStartTest, ShowsTheFirstOnesHiddenWindowAndEndsAtOnce) {
  const bool otherSession = GetParam() == SecondStart::kOtherSession;
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  WindowManagerRun manager;
  ASSERT_TRUE(manager.running());
  Folders first(scratch_ / "first", scratch_ / "runtime");
  const pid_t running = StartTracked(first);
  ASSERT_GT(running, 0);
  // Once the record bar is drawn, the hotkeys are registered.
  RECT rc{};
  const HWND main = WaitForDrawnMainWindow(rc);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(Eventually([main] { return GetForegroundWindow() == main; }));
  input.Key(XK_m, XTestInput::kControl);
  ASSERT_TRUE(Eventually([main] { return !IsWindowVisible(main); }));

  Folders second = otherSession ? Folders(scratch_ / "first", scratch_ / "other-session")
                                : Folders(scratch_ / "second", scratch_ / "runtime");
  const pid_t again = StartTracked(second);
  ASSERT_GT(again, 0);
  EXPECT_EQ(Ended(again), 0);
  if (!otherSession) {
    EXPECT_TRUE(!fs::exists(second.DataFolder()) || fs::is_empty(second.DataFolder()));
  }
  EXPECT_TRUE(Eventually([main] { return IsWindowVisible(main) && GetForegroundWindow() == main; }));
  input.Key(XK_m, XTestInput::kControl);
  EXPECT_TRUE(Eventually([main] { return !IsWindowVisible(main); }));

  ASSERT_EQ(kill(running, SIGTERM), 0);
  EXPECT_EQ(Ended(running), 0);
}

INSTANTIATE_TEST_SUITE_P(OtherDataFolderOrSession, SecondStartTest,
                         ::testing::Values(SecondStart::kOtherDataFolder, SecondStart::kOtherSession),
                         [](const ::testing::TestParamInfo<SecondStart>& info) {
                           return info.param == SecondStart::kOtherSession ? "SameUserOtherSession"
                                                                            : "OtherDataFolderLeftEmpty";
                         });

// Starts and stops a recording by the record bar's buttons or by the start-or-stop hotkey.
class RecordingProgramTest : public ProgramTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RecordingProgramTest, StartingAndStoppingRecordsAFileThatIsListed) {
  const bool byHotkey = GetParam();
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  // The pointer away from the window, so no button shows its hover colour.
  input.MovePointer(3800, 1000);
  Folders folders(scratch_ / "home", scratch_ / "runtime");
  const pid_t pid = StartTracked(folders);
  ASSERT_GT(pid, 0);
  RECT rc{};
  ASSERT_NE(WaitForDrawnMainWindow(rc), nullptr);

  const fs::path videos = folders.Videos();
  // Once the record bar is drawn, its hotkeys are registered too.
  if (byHotkey) input.Key(XK_r, XTestInput::kControl);
  else input.Click(StartButton(rc).x, StartButton(rc).y);
  ASSERT_TRUE(Eventually([&] { return fs::is_directory(videos) && !fs::is_empty(videos); }, std::chrono::seconds(60)));
  const fs::path file = fs::directory_iterator(videos)->path();
  ASSERT_TRUE(Eventually([&] { return fs::file_size(file) > 0; }, std::chrono::seconds(60)));
  const POINT stop = StopButton(rc);
  ASSERT_TRUE(Eventually([&] { return ScreenPixel(stop.x, stop.y) == kStopRed; }));
  if (byHotkey) input.Key(XK_r, XTestInput::kControl);
  else input.Click(stop.x, stop.y);
  ASSERT_TRUE(Eventually([&] { return IsListed(folders, file); }, std::chrono::seconds(60)));
  const MediaCheck media = CheckMedia(file.string());
  EXPECT_TRUE(media.opened);
  EXPECT_GT(media.videoFrames, 0);
  EXPECT_EQ(media.decodeErrors, 0);

  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Ended(pid), 0);
}

INSTANTIATE_TEST_SUITE_P(ButtonsOrHotkey, RecordingProgramTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "CtrlR" : "StartAndStopButtons";
                         });

}  // namespace

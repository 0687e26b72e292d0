// The global hotkeys of the running program, pressed as a user presses them: pausing freezes the
// recording's time and size until it resumes, the main window hides and shows, and under a
// modal box only the recording's own hotkeys act.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"
#include "tests/support/media_check.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/keysym.h>

namespace {

using namespace program_test;

// Longer than two ticks of the recording's clock.
constexpr auto kTwoTicks = std::chrono::milliseconds(2500);

// The record bar's band left of the start area: the size text and the elapsed time.
RECT TimeAndSize(const RECT& main) {
  const LONG right = main.right - 16 - 156 - 12;
  return RECT{right - 320, main.top + 41 + 17, right, main.top + 41 + 53};
}
// The left half of the start area: the pause or the continue button while recording.
RECT PauseOrContinue(const RECT& main) {
  const LONG left = main.right - 16 - 156;
  return RECT{left, main.top + 41 + 17, left + 76, main.top + 41 + 53};
}

class HotkeysTest : public ProgramTest {
 protected:
  void StartDrawn(const char* settings, RECT& rc) {
    folders_.emplace(scratch_ / "home", scratch_ / "runtime");
    if (settings) folders_->WriteSettings(settings);
    pid_ = StartTracked(*folders_);
    ASSERT_GT(pid_, 0);
    main_ = WaitForDrawnMainWindow(rc);
    ASSERT_NE(main_, nullptr);
  }

  XTestInput input_;
  std::optional<Folders> folders_;
  pid_t pid_ = -1;
  HWND main_ = nullptr;
};

TEST_F(HotkeysTest, PauseFreezesTimeAndSizeAndTheMainWindowHidesAndShows) {
  ASSERT_TRUE(input_.IsReady());
  input_.MovePointer(3800, 1000);
  RECT rc{};
  StartDrawn(nullptr, rc);
  const fs::path file = StartRecording(input_, *folders_, rc);
  ASSERT_FALSE(file.empty());
  const auto ticking = ScreenArea(TimeAndSize(rc));
  ASSERT_TRUE(Eventually([&] { return ScreenArea(TimeAndSize(rc)) != ticking; }));

  const auto pauseButton = ScreenArea(PauseOrContinue(rc));
  input_.Key(XK_p, XTestInput::kControl);
  ASSERT_TRUE(Eventually([&] { return ScreenArea(PauseOrContinue(rc)) != pauseButton; }));
  const auto frozen = ScreenArea(TimeAndSize(rc));
  std::this_thread::sleep_for(kTwoTicks);
  EXPECT_EQ(ScreenArea(TimeAndSize(rc)), frozen) << "time or size moved while paused";
  input_.Key(XK_p, XTestInput::kControl);
  ASSERT_TRUE(Eventually([&] { return ScreenArea(PauseOrContinue(rc)) == pauseButton; }));
  EXPECT_TRUE(Eventually([&] { return ScreenArea(TimeAndSize(rc)) != frozen; }));

  input_.Key(XK_m, XTestInput::kControl);
  ASSERT_TRUE(Eventually([&] { return !IsWindowVisible(main_); }));
  input_.Key(XK_m, XTestInput::kControl);
  ASSERT_TRUE(Eventually([&] { return IsWindowVisible(main_) != FALSE; }));

  input_.Key(XK_r, XTestInput::kControl);
  ASSERT_TRUE(Eventually([&] { return IsListed(*folders_, file); }, std::chrono::seconds(60)));
  const MediaCheck media = CheckMedia(file.string());
  EXPECT_TRUE(media.opened);
  EXPECT_GT(media.videoFrames, 0);
  ASSERT_EQ(kill(pid_, SIGTERM), 0);
  EXPECT_EQ(Ended(pid_), 0);
}

// The question before leaving a recording is a modal box: the main window's hotkey does nothing
// under it, the recording's own hotkey still stops the recording.
TEST_F(HotkeysTest, UnderAModalBoxOnlyTheRecordingsHotkeysAct) {
  ASSERT_TRUE(input_.IsReady());
  input_.MovePointer(3800, 1000);
  RECT rc{};
  StartDrawn(kCloseLeaves, rc);
  const fs::path file = StartRecording(input_, *folders_, rc);
  ASSERT_FALSE(file.empty());
  input_.Click(CloseButton(rc).x, CloseButton(rc).y);
  input_.MovePointer(3800, 1000);
  HWND box = nullptr;
  ASSERT_TRUE(Eventually([&] { return (box = FindBox()) != nullptr && IsWindowVisible(box); }));

  input_.Key(XK_m, XTestInput::kControl);
  // Ctrl+R comes after Ctrl+M, so once it acted, Ctrl+M had its turn.
  input_.Key(XK_r, XTestInput::kControl);
  ASSERT_TRUE(Eventually([&] { return IsListed(*folders_, file); }, std::chrono::seconds(60)));
  EXPECT_TRUE(IsWindowVisible(main_));
  EXPECT_TRUE(IsWindowVisible(box));
  ASSERT_EQ(kill(pid_, SIGTERM), 0);
  EXPECT_EQ(Ended(pid_), 0);
}

// With nothing recording, the question the close button asks is a modal box too: the main window's
// hotkey does nothing under it, the start-or-stop hotkey ends the box and starts a recording.
TEST_F(HotkeysTest, IdleUnderTheCloseQuestionCtrlREndsItAndStartsAndCtrlMDoesNothing) {
  ASSERT_TRUE(input_.IsReady());
  input_.MovePointer(3800, 1000);
  RECT rc{};
  StartDrawn(nullptr, rc);
  input_.Click(CloseButton(rc).x, CloseButton(rc).y);
  input_.MovePointer(3800, 1000);
  HWND question = nullptr;
  ASSERT_TRUE(Eventually([&] { return (question = FindWindowW(kClass, L"关闭")) != nullptr && IsWindowVisible(question); }));

  input_.Key(XK_m, XTestInput::kControl);
  // Ctrl+R comes after Ctrl+M, so once it acted, Ctrl+M had its turn.
  input_.Key(XK_r, XTestInput::kControl);
  const fs::path videos = folders_->Videos();
  ASSERT_TRUE(Eventually([&] { return fs::is_directory(videos) && !fs::is_empty(videos); }, std::chrono::seconds(60)));
  EXPECT_TRUE(Eventually([] { return FindWindowW(kClass, L"关闭") == nullptr; }));
  EXPECT_TRUE(IsWindowVisible(main_));
  const fs::path file = fs::directory_iterator(videos)->path();
  ASSERT_TRUE(Eventually([&] { return ScreenPixel(StopButton(rc).x, StopButton(rc).y) == kStopRed; }));

  input_.Key(XK_r, XTestInput::kControl);
  ASSERT_TRUE(Eventually([&] { return IsListed(*folders_, file); }, std::chrono::seconds(60)));
  ASSERT_EQ(kill(pid_, SIGTERM), 0);
  EXPECT_EQ(Ended(pid_), 0);
}

}  // namespace

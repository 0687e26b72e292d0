// Leaving while a recording runs loses nothing: whether the user confirms the question, or the
// system asks the program to end (also while that question is open), the recording stops, its
// file is complete and listed, and the program ends with 0.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>

#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"
#include "tests/support/media_check.h"

namespace {

using namespace program_test;

enum class Leave { kOkOnTheQuestion, kSignal, kSignalWhileTheQuestionIsOpen };

// Without the close tip, closing the main window leaves (close type 1).

class LeaveWhileRecordingTest : public ProgramTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(LeaveWhileRecordingTest, TheFileIsCompleteAndListedAndTheProgramEndsWithZero) {
  const Leave leave = GetParam();
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  input.MovePointer(3800, 1000);
  Folders folders(scratch_ / "home", scratch_ / "runtime");
  folders.WriteSettings(kCloseLeaves);
  const pid_t pid = StartTracked(folders);
  ASSERT_GT(pid, 0);
  RECT rc{};
  ASSERT_NE(WaitForDrawnMainWindow(rc), nullptr);
  const fs::path file = StartRecording(input, folders, rc);
  ASSERT_FALSE(file.empty());

  if (leave != Leave::kSignal) {
    const POINT close = CloseButton(rc);
    input.Click(close.x, close.y);
    HWND box = nullptr;
    ASSERT_TRUE(Eventually([&] { return (box = FindBox()) != nullptr && IsWindowVisible(box); }));
    // The question holds the recording: it goes on writing while the box is open.
    const auto sizeBefore = fs::file_size(file);
    ASSERT_TRUE(Eventually([&] { return fs::file_size(file) > sizeBefore; }, std::chrono::seconds(60)));
    if (leave == Leave::kOkOnTheQuestion) {
      RECT boxRect{};
      ASSERT_TRUE(Eventually([&] { return GetWindowRect(box, &boxRect) != FALSE; }));
      const POINT ok = BoxOkButton(boxRect);
      input.Click(ok.x, ok.y);
    }
  }
  if (leave != Leave::kOkOnTheQuestion) {
    ASSERT_EQ(kill(pid, SIGTERM), 0);
  }

  EXPECT_EQ(Ended(pid), 0);
  EXPECT_TRUE(IsListed(folders, file));
  const MediaCheck media = CheckMedia(file.string());
  EXPECT_TRUE(media.opened);
  EXPECT_GT(media.videoFrames, 0);
  EXPECT_EQ(media.decodeErrors, 0);
}

INSTANTIATE_TEST_SUITE_P(ByQuestionOrSignal, LeaveWhileRecordingTest,
                         ::testing::Values(Leave::kOkOnTheQuestion, Leave::kSignal,
                                           Leave::kSignalWhileTheQuestionIsOpen),
                         [](const ::testing::TestParamInfo<Leave>& info) {
                           switch (info.param) {
                             case Leave::kOkOnTheQuestion: return "OkOnTheQuestion";
                             case Leave::kSignal: return "Signal";
                             default: return "SignalWhileTheQuestionIsOpen";
                           }
                         });

}  // namespace

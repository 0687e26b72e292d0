// The window mode with no window chosen, as a new user meets it: the start button is refused with
// a notice, and nothing is written or listed (the capture of no window is black from end to end).
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>

#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"

namespace {

using namespace program_test;

constexpr char kWindowModeNoCount[] = "[main]\nui_mode=1\n[window]\nwindow_enable_countdown=0\n";

bool NothingWritten(const Folders& folders) {
  const fs::path videos = folders.Videos();
  return !fs::is_directory(videos) || fs::is_empty(videos);
}

TEST_F(ProgramTest, WindowModeWithNoWindowChosenRefusesTheStartAndWritesNothing) {
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  input.MovePointer(3800, 1000);
  ASSERT_NO_FATAL_FAILURE(StartDrawn(kWindowModeNoCount));
  const RECT& rc = run_.rc;
  const Folders& folders = *run_.folders;

  const POINT start = StartButton(rc);
  input.Click(start.x, start.y);
  input.MovePointer(3800, 1000);
  HWND box = nullptr;
  ASSERT_TRUE(Eventually([&] { return (box = FindBox()) != nullptr && IsWindowVisible(box); }))
      << "the start was not refused with a notice";
  RECT boxRect{};
  ASSERT_TRUE(GetWindowRect(box, &boxRect));
  const POINT ok = BoxOkButton(boxRect);
  input.Click(ok.x, ok.y);
  input.MovePointer(3800, 1000);
  ASSERT_TRUE(Eventually([] { return FindBox() == nullptr; }));

  // A refused start leaves the start button as it was: no stop button comes, no file, nothing
  // listed (a start that went on would show its stop button within these seconds).
  const POINT stop = StopButton(rc);
  EXPECT_FALSE(Eventually([&] { return ScreenPixel(stop.x, stop.y) == kStopRed || !NothingWritten(folders); },
                          std::chrono::seconds(5)));
  EXPECT_TRUE(NothingWritten(folders));
  EXPECT_EQ(ReadAll(folders.DataFolder() / "data-info-files.xml").find(".mp4"), std::string::npos);
  EndTheRun();
}

}  // namespace

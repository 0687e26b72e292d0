// The start-or-stop key pressed again while the recording still starts, under a window manager:
// the recording stops as soon as it runs, so its file ends by the stop, and the main window is
// off the screen before the first frame. The start is held as a person holds it: its countdown
// paused with the pause key; without a countdown the start runs straight on.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "tests/app/startup/program/managed_program_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/frame_colours.h"
#include "tests/support/media_check.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/keysym.h>

namespace {

using namespace program_test;

// How long the test holds a start: longer than a whole countdown.
constexpr auto kHold = std::chrono::seconds(4);
// How far a file may reach past the time its recording ran: the sound held back and a frame.
constexpr double kOverhangSeconds = 0.5;

bool Near(std::uint32_t rgb, unsigned long expected) {
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((rgb >> shift) & 0xFF), b = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - b) > 40) return false;
  }
  return true;
}

struct StartCase {
  const char* name;
  bool countdown;
};

class StartKeysTest : public ManagedProgramTest, public ::testing::WithParamInterface<StartCase> {
 protected:
  void SetUp() override {
    ManagedProgramTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(
        StartDrawn(GetParam().countdown ? "[window]\nwindow_enable_countdown=1\n" : "[window]\nwindow_enable_countdown=0\n"));
  }
};

TEST_P(StartKeysTest, AStopKeyWhileStartingEndsTheFileByTheStopAndTheMainWindowIsNotInTheFirstFrame) {
  input_.Key(XK_r, XTestInput::kControl);
  if (GetParam().countdown) {
    ASSERT_TRUE(Eventually([] { return ShownWindowTitled(L"倒计时") != nullptr; })) << "no countdown";
    // Held: the countdown paused, the stop asked, and the start let go only later.
    input_.Key(XK_p, XTestInput::kControl);
    input_.Key(XK_r, XTestInput::kControl);
    std::this_thread::sleep_for(kHold);
    EXPECT_NE(ShownWindowTitled(L"倒计时"), nullptr) << "the countdown did not hold";
    input_.Key(XK_p, XTestInput::kControl);
  } else {
    input_.Key(XK_r, XTestInput::kControl);
  }
  // The recording runs only after the last key, so its file is no longer than the time from that
  // key to its listing; a file that took in the held start, or the time before the keys, is
  // longer. (A fixed length could not tell a loaded machine's slow start from that.)
  const auto lastKey = std::chrono::steady_clock::now();
  const fs::path videos = run_.folders->Videos();
  ASSERT_TRUE(Eventually([&] { return fs::is_directory(videos) && !fs::is_empty(videos); }, std::chrono::seconds(60)))
      << "nothing was recorded";
  const fs::path file = fs::directory_iterator(videos)->path();
  ASSERT_TRUE(Eventually([&] { return IsListed(*run_.folders, file); }, std::chrono::seconds(60)))
      << "the recording did not stop";
  const std::chrono::duration<double> recordingAtMost = std::chrono::steady_clock::now() - lastKey;

  const MediaCheck media = CheckMedia(file.string());
  ASSERT_GT(media.videoFrames, 0);
  EXPECT_LT(media.duration, recordingAtMost.count() + kOverhangSeconds)
      << "the file holds more than the recording after the last key";
  // The record bar's start and stop buttons, where the main window was.
  const POINT start = StartButton(run_.rc), stop = StopButton(run_.rc);
  const auto InPicture = [&](POINT p) { return std::make_pair(p.x * media.width / 1920, p.y * media.height / 1080); };
  const auto frames = FrameColours(file.string(), {InPicture(start), InPicture(stop)});
  ASSERT_FALSE(frames.empty());
  for (const std::uint32_t colour : frames.front())
    EXPECT_FALSE(Near(colour, kStartBlue) || Near(colour, kStopRed))
        << "the main window is in the first frame: " << std::hex << colour;
  EndTheRun();
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutACountdown, StartKeysTest,
                         ::testing::Values(StartCase{"HeldByAPausedCountdown", true},
                                           StartCase{"WithoutACountdown", false}),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; });

}  // namespace

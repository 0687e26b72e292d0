// How the main window looks, against grabs kept under tests/: on a fresh start (caption, record
// bar, recording page and a preview of the full screen), with a drop-down list open, while
// recording, and under the close button's question.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/look_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/keysym.h>

namespace {

using namespace program_test;

constexpr char kNoCount[] = "[window]\nwindow_enable_countdown=0\n";
// The recording page's controls end where the preview starts. The mode list's middle, right of
// its label.
constexpr int kControlsRight = 420;
constexpr int kModeListX = 120 + 16 + 56 + 75;
constexpr int kModeListY = kPagesTop + 10 + 19 + 6 + 18;
constexpr int kBottomBarHeight = 40;
// The sound-only page's picture, 170 px square at 100 %.
constexpr int kPictureSize = 170;

TEST_F(LookTest, TheMainWindowLooksAsItsGoldenGrab) {
  ASSERT_NO_FATAL_FAILURE(StartOnTheRightMonitor());
  ExpectGolden(rc_, "main_window.png", AllButTheSizeText(),
               [&] { return ScreenPixel(StartButton(rc_).x, StartButton(rc_).y) == kStartBlue; });
  EndTheRun();
}

// The mode list open over the labels below it: framed, its rows padded, the current one marked.
TEST_F(LookTest, AnOpenDropDownListLooksAsItsGoldenGrab) {
  ASSERT_NO_FATAL_FAILURE(StartOnTheRightMonitor());
  const POINT mode{rc_.left + kModeListX, rc_.top + kModeListY};
  input_.Click(mode.x, mode.y);
  input_.MovePointer(3800, 1000);
  ASSERT_TRUE(Eventually([] { return !PopupCorners().empty(); }));
  const RECT page{rc_.left, rc_.top + kPagesTop, rc_.left + kControlsRight, rc_.bottom};
  ExpectGolden(page, "drop_down_open.png");
  EndTheRun();
}

// While recording, the choices that would change the recording are shut: greyed, arrows too.
TEST_F(LookTest, TheRecordingPageWhileRecordingLooksAsItsGoldenGrab) {
  ASSERT_NO_FATAL_FAILURE(StartOnTheRightMonitor(kNoCount));
  ASSERT_FALSE(StartRecording(input_, *run_.folders, rc_).empty());
  input_.MovePointer(3800, 1000);
  const RECT page{rc_.left, rc_.top + kPagesTop, rc_.left + kControlsRight, rc_.bottom};
  ExpectGolden(page, "recording_page_while_recording.png");
  input_.Key(XK_r, XTestInput::kControl);
  ASSERT_TRUE(Eventually([&] { return ScreenPixel(StartButton(rc_).x, StartButton(rc_).y) == kStartBlue; },
                         std::chrono::seconds(60)));
  EndTheRun();
}

// Recording sound only, the page shows its picture at its size in the middle of the black preview
// area (the bottom bar below it), not stretched over the area.
TEST_F(LookTest, TheSoundOnlyPageShowsItsPictureAtItsSizeInTheMiddle) {
  ASSERT_NO_FATAL_FAILURE(StartOnTheRightMonitor("[main]\nui_mode=6\n"));
  const RECT preview{rc_.left + kControlsRight, rc_.top + kPagesTop, rc_.right, rc_.bottom - kBottomBarHeight};
  const POINT middle{(preview.left + preview.right) / 2, (preview.top + preview.bottom) / 2};
  RECT drawn{};
  const auto pictureInTheMiddle = [&] {
    const std::vector<unsigned long> pixels = ScreenArea(preview);
    const int width = preview.right - preview.left;
    drawn = RECT{preview.right, preview.bottom, preview.left, preview.top};
    for (size_t i = 0; i < pixels.size(); ++i) {
      if (pixels[i] == 0) continue;
      const LONG x = preview.left + static_cast<LONG>(i) % width, y = preview.top + static_cast<LONG>(i) / width;
      drawn = RECT{std::min(drawn.left, x), std::min(drawn.top, y), std::max(drawn.right, x + 1), std::max(drawn.bottom, y + 1)};
    }
    return drawn.right > drawn.left && drawn.left >= middle.x - kPictureSize / 2 && drawn.right <= middle.x + kPictureSize / 2 &&
           drawn.top >= middle.y - kPictureSize / 2 && drawn.bottom <= middle.y + kPictureSize / 2;
  };
  EXPECT_TRUE(Eventually(pictureInTheMiddle, std::chrono::seconds(60)))
      << "drawn in " << drawn.left << "," << drawn.top << " - " << drawn.right << "," << drawn.bottom << " around "
      << middle.x << "," << middle.y;
  EndTheRun();
}

// The window mode's page: its lists wide enough for their items, the window row's change button
// framed like the program's other buttons and inside the page.
TEST_F(LookTest, TheWindowModesPageLooksAsItsGoldenGrab) {
  ASSERT_NO_FATAL_FAILURE(StartOnTheRightMonitor("[main]\nui_mode=1\n"));
  input_.MovePointer(3800, 1000);
  const RECT page{rc_.left, rc_.top + kPagesTop, rc_.left + kControlsRight, rc_.bottom};
  ExpectGolden(page, "window_mode_page.png");
  EndTheRun();
}

// The close button's question over the main window, without a compositor: no black mask over
// the window, and staying offered as minimising (there is no tray).
TEST_F(LookTest, TheCloseQuestionLooksAsItsGoldenGrab) {
  ASSERT_NO_FATAL_FAILURE(StartOnTheRightMonitor());
  input_.Click(CloseButton(rc_).x, CloseButton(rc_).y);
  input_.MovePointer(3800, 1000);
  ASSERT_TRUE(Eventually([] {
    const HWND question = FindWindowW(kClass, L"关闭");
    return question && IsWindowVisible(question);
  }));
  ExpectGolden(rc_, "close_question.png", AllButTheSizeText());
  input_.Key(XK_Escape);
  EndTheRun();
}

}  // namespace

// The drawing board as a quick hand uses it under a window manager while the program records: the
// first press on a board just opened, and on its tool bar, acts; a flick whose events reach the
// program in one read is drawn; the colour chooser goes with the board when the recording stops.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/drawing_tool_bar.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/WindowManagerRun.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/keysym.h>

namespace {

using namespace program_test;

// Away from the board and its bars, on the second monitor.
constexpr POINT kAway{3800, 1000};

class ProgramDrawingBoardTest : public ProgramTest {
 protected:
  // The program recording under a window manager, the pointer away.
  void StartRecordingManaged() {
    ASSERT_TRUE(manager_.running());
    ASSERT_TRUE(input_.IsReady());
    input_.MovePointer(kAway.x, kAway.y);
    ASSERT_NO_FATAL_FAILURE(StartDrawn());
    // The main window steps aside once the recording runs: the file being written tells.
    const POINT start = StartButton(run_.rc);
    input_.Click(start.x, start.y);
    const fs::path videos = run_.folders->Videos();
    ASSERT_TRUE(Eventually([&] { return fs::is_directory(videos) && !fs::is_empty(videos); }, std::chrono::seconds(60)));
    const fs::path file = fs::directory_iterator(videos)->path();
    ASSERT_TRUE(Eventually([&] { return fs::file_size(file) > 0; }, std::chrono::seconds(60)));
    input_.MovePointer(kAway.x, kAway.y);
  }

  // Ctrl+D, and the board and its tool bar on the screen, the bar drawn; the bar's rectangle.
  RECT OpenBoard() {
    input_.Key(XK_d, XTestInput::kControl);
    HWND tool = nullptr;
    EXPECT_TRUE(Eventually([&] { return (tool = ShownWindowTitled(kToolBarTitle)) != nullptr; }))
        << "no tool bar after Ctrl+D";
    EXPECT_TRUE(Eventually([] { return ShownWindowTitled(kBoardTitle) != nullptr; })) << "no board after Ctrl+D";
    RECT bar{};
    if (!tool || !GetWindowRect(tool, &bar)) return RECT{};
    // Shown is not yet drawn on a busy machine: a person clicks what is on the screen.
    EXPECT_TRUE(Eventually([&] {
      return Near(static_cast<std::uint32_t>(ScreenPixel(bar.left + kBarMargin.x, bar.top + kBarMargin.y)), kBarGrey);
    })) << "the tool bar is not drawn";
    return bar;
  }

  // Ctrl+D again, and neither window left on the screen.
  void CloseBoard() {
    input_.Key(XK_d, XTestInput::kControl);
    ASSERT_TRUE(Eventually([] { return !ShownWindowTitled(kToolBarTitle) && !ShownWindowTitled(kBoardTitle); }))
        << "the board stays after Ctrl+D";
  }

  WindowManagerRun manager_;
  XTestInput input_;
};

bool RedAt(int x, int y) { return Reddish(static_cast<std::uint32_t>(ScreenPixel(x, y))); }

// Ten boards in a row, each used at once as it shows: a stroke, a click on the colour square, a
// pick of red in the chooser, and a flick sent in one go. Every stroke is drawn and every chooser
// opens.
TEST_F(ProgramDrawingBoardTest, TheFirstPressesOnAFreshBoardAndItsToolBarActAndAFlickReadInOneGoIsDrawn) {
  ASSERT_NO_FATAL_FAILURE(StartRecordingManaged());
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("board " + std::to_string(round + 1));
    const int stroke = 80 + 90 * round, flick = stroke + 40;
    const RECT bar = OpenBoard();
    ASSERT_NE(bar.right, 0);
    input_.Drag(200, stroke, 600, stroke);
    const POINT square{bar.left + kColourSquare.x, bar.top + kColourSquare.y};
    input_.Click(square.x, square.y);
    HWND chooser = nullptr;
    ASSERT_TRUE(Eventually([&] { return (chooser = ShownWindowTitled(kColoursTitle)) != nullptr; }))
        << "the click on the colour square opened no chooser; " << DescribeWindowsAt(square.x, square.y);
    ASSERT_TRUE(Eventually([&] { return RedAt(400, stroke); }))
        << "the first stroke is not drawn; " << std::hex << ScreenPixel(400, stroke) << std::dec << "; "
        << DescribeWindowsAt(400, stroke);
    RECT chooserRect{};
    ASSERT_TRUE(GetWindowRect(chooser, &chooserRect));
    const POINT red{chooserRect.left + kRedSwatch.x, chooserRect.top + kRedSwatch.y};
    // Mapped is not yet drawn: the pick is made on the swatch a person sees.
    ASSERT_TRUE(Eventually([&] { return RedAt(red.x, red.y); })) << "the chooser is not drawn";
    input_.Click(red.x, red.y);
    ASSERT_TRUE(Eventually([] { return ShownWindowTitled(kColoursTitle) == nullptr; })) << "the pick left the chooser open";
    input_.DragInOneBatch(200, flick, 600, flick);
    ASSERT_TRUE(Eventually([&] { return RedAt(400, flick); }))
        << "the flick read in one go is not drawn; " << std::hex << ScreenPixel(400, flick) << std::dec << "; "
        << DescribeWindowsAt(400, flick);
    input_.MovePointer(kAway.x, kAway.y);
    ASSERT_NO_FATAL_FAILURE(CloseBoard());
  }
  EndTheRun();
}

// The chooser is open when the recording stops (Ctrl+R): the board, its tool bar and the chooser all
// leave the screen.
TEST_F(ProgramDrawingBoardTest, TheColourChooserOpenWhenTheRecordingStopsLeavesWithTheBoard) {
  ASSERT_NO_FATAL_FAILURE(StartRecordingManaged());
  const RECT bar = OpenBoard();
  ASSERT_NE(bar.right, 0);
  const POINT square{bar.left + kColourSquare.x, bar.top + kColourSquare.y};
  input_.Click(square.x, square.y);
  ASSERT_TRUE(Eventually([] { return ShownWindowTitled(kColoursTitle) != nullptr; }))
      << "no chooser; " << DescribeWindowsAt(square.x, square.y);
  input_.MovePointer(kAway.x, kAway.y);
  input_.Key(XK_r, XTestInput::kControl);
  ASSERT_TRUE(Eventually([] { return !ShownWindowTitled(kToolBarTitle) && !ShownWindowTitled(kBoardTitle); }))
      << "the recording's end left the board";
  EXPECT_TRUE(Eventually([] { return ShownWindowTitled(kColoursTitle) == nullptr; }))
      << "the colour chooser outlived the board";
  EndTheRun();
}

}  // namespace

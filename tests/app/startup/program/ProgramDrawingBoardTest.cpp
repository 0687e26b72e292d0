// The drawing board as a quick hand uses it under a window manager while the program records: the
// first press on a board just opened, and on its tool bar, acts; a flick whose events reach the
// program in one read is drawn; the colour chooser goes with the board when the recording stops,
// and with Ctrl+D, and Esc closes it. With the keystroke display on, a stroke begun on its label is
// drawn and recorded; and on a scaled desktop with the program held back between the presses,
// every press acts in its order.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/process/window_helpers.h"
#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/drawing_tool_bar.h"
#include "tests/app/startup/program/growing_recording.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/WindowManagerRun.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"
#include "tests/support/frame_colours.h"
#include "tests/support/server_dpi.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/keysym.h>

namespace {

using namespace program_test;

// Away from the board and its bars, on the second monitor.
constexpr POINT kAway{3800, 1000};

// A chooser of the tool bar: the bar's button that opens it, its title, and a place of its layout
// with the colour it shows there once drawn.
struct Chooser {
  POINT opener;
  const wchar_t* title;
  POINT drawnAt;
  unsigned long drawn;
};
constexpr Chooser kColours{kColourSquare, kColoursTitle, kRedSwatch, kRed};
// The size chooser's own grey, left of its buttons.
constexpr Chooser kSizes{kSizeButton, kSizesTitle, {4, 49}, kBarGrey};

// A place of a layout at a scale.
POINT Scaled(POINT p, int percent) { return POINT{p.x * percent / 100, p.y * percent / 100}; }

class ProgramDrawingBoardTest : public ProgramTest {
 protected:
  // The program recording under a window manager on a desktop scaled to `percent`, with the
  // keystroke display's settings file (none: as a first start leaves it), the pointer away.
  void StartScaledRecordingManaged(int percent, const char* keyboardIni) {
    ASSERT_TRUE(manager_.running());
    ASSERT_TRUE(input_.IsReady());
    input_.MovePointer(kAway.x, kAway.y);
    percent_ = percent;
    dpi_.emplace(96 * percent / 100);
    run_.folders.emplace(scratch_ / "home", scratch_ / "runtime");
    fs::create_directories(run_.folders->DataFolder());
    if (keyboardIni) std::ofstream(run_.folders->DataFolder() / "config-keyboard.ini") << keyboardIni;
    run_.pid = StartTracked(*run_.folders);
    ASSERT_GT(run_.pid, 0);
    run_.main = WaitForWindow(kTitle, kClass, kStartTimeoutMs);
    ASSERT_NE(run_.main, nullptr);
    // The record bar's start button, 94 × 76 layout pixels in from the top right, drawn.
    POINT start{};
    ASSERT_TRUE(Eventually([&] {
      if (!IsWindowVisible(run_.main) || !GetWindowRect(run_.main, &run_.rc)) return false;
      start = POINT{run_.rc.right - 94 * percent / 100, run_.rc.top + 76 * percent / 100};
      return ScreenPixel(start.x, start.y) == kStartBlue;
    })) << "the main window is not drawn at " << percent << " %";
    input_.Click(start.x, start.y);
    const fs::path videos = run_.folders->Videos();
    ASSERT_TRUE(Eventually([&] { return fs::is_directory(videos) && !fs::is_empty(videos); }, std::chrono::seconds(60)));
    file_ = fs::directory_iterator(videos)->path();
    ASSERT_TRUE(Eventually([&] { return fs::file_size(file_) > 0; }, std::chrono::seconds(60)));
    input_.MovePointer(kAway.x, kAway.y);
  }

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
    const POINT margin = At(bar, kBarMargin);
    EXPECT_TRUE(Eventually([&] { return Near(static_cast<std::uint32_t>(ScreenPixel(margin.x, margin.y)), kBarGrey); }))
        << "the tool bar is not drawn";
    return bar;
  }

  // A place of a window's layout on the screen, at the run's scale.
  POINT At(const RECT& window, POINT inLayout) const {
    const POINT p = Scaled(inLayout, percent_);
    return POINT{window.left + p.x, window.top + p.y};
  }

  // A chooser of the bar, opened from its button, and the chooser on the screen once a place of
  // it shows its colour; the chooser's rectangle.
  RECT OpenChooser(const RECT& bar, const Chooser& kind) {
    const POINT at = At(bar, kind.opener);
    input_.Click(at.x, at.y);
    return ChooserDrawn(kind);
  }
  RECT ChooserDrawn(const Chooser& kind) {
    HWND chooser = nullptr;
    EXPECT_TRUE(Eventually([&] { return (chooser = ShownWindowTitled(kind.title)) != nullptr; })) << "no chooser";
    RECT rc{};
    if (!chooser || !GetWindowRect(chooser, &rc)) return RECT{};
    const POINT p = At(rc, kind.drawnAt);
    EXPECT_TRUE(Eventually([&] { return Near(static_cast<std::uint32_t>(ScreenPixel(p.x, p.y)), kind.drawn); }))
        << "the chooser is not drawn";
    return rc;
  }

  // The largest pen from the size chooser, which a pick closes.
  void ChooseTheLargestPen(const RECT& bar) {
    const RECT sizes = OpenChooser(bar, kSizes);
    ASSERT_NE(sizes.right, 0);
    const POINT largest = At(sizes, kLargestPen);
    input_.Click(largest.x, largest.y);
    ASSERT_TRUE(Eventually([] { return !ShownWindowTitled(kSizesTitle); })) << "the pick left the size chooser open";
    input_.MovePointer(kAway.x, kAway.y);
  }

  // Sends input while every thread of the program stands still, and lets it go on after a while:
  // the interface thread reads the input late, all at once, as on a machine too busy to run it.
  void WhileHeld(const std::function<void()>& send) {
    ASSERT_EQ(kill(run_.pid, SIGSTOP), 0);
    send();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(kill(run_.pid, SIGCONT), 0);
  }

  bool NoneOfTheDrawingShown() const {
    return !ShownWindowTitled(kToolBarTitle) && !ShownWindowTitled(kBoardTitle) && !ShownWindowTitled(kColoursTitle) &&
           !ShownWindowTitled(kSizesTitle);
  }

  // Ctrl+D again, and neither window left on the screen.
  void CloseBoard() {
    input_.Key(XK_d, XTestInput::kControl);
    ASSERT_TRUE(Eventually([] { return !ShownWindowTitled(kToolBarTitle) && !ShownWindowTitled(kBoardTitle); }))
        << "the board stays after Ctrl+D";
  }

  WindowManagerRun manager_;
  XTestInput input_;
  std::optional<ServerDpi> dpi_;
  int percent_ = 100;
  fs::path file_;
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

// The chooser is open when Ctrl+D comes: the board, its tool bar and the chooser all leave the
// screen. With the chooser open again, Esc closes it and leaves the board; a second Esc closes the
// board. For the colour chooser and for the size chooser.
TEST_F(ProgramDrawingBoardTest, CtrlDTakesAnOpenChooserAwayWithTheBoardAndEscClosesTheChooserThenTheBoard) {
  ASSERT_NO_FATAL_FAILURE(StartRecordingManaged());
  for (const Chooser& kind : {kColours, kSizes}) {
    SCOPED_TRACE(kind.title == kColoursTitle ? "the colour chooser" : "the size chooser");
    RECT bar = OpenBoard();
    ASSERT_NE(bar.right, 0);
    ASSERT_NE(OpenChooser(bar, kind).right, 0);
    input_.MovePointer(kAway.x, kAway.y);
    input_.Key(XK_d, XTestInput::kControl);
    ASSERT_TRUE(Eventually([this] { return NoneOfTheDrawingShown(); })) << "Ctrl+D left the drawing on the screen";

    bar = OpenBoard();
    ASSERT_NE(bar.right, 0);
    ASSERT_NE(OpenChooser(bar, kind).right, 0);
    input_.MovePointer(kAway.x, kAway.y);
    input_.Key(XK_Escape);
    ASSERT_TRUE(Eventually([&] { return !ShownWindowTitled(kind.title); })) << "Esc left the chooser open";
    EXPECT_TRUE(ShownWindowTitled(kToolBarTitle) && ShownWindowTitled(kBoardTitle)) << "Esc took the board too";
    input_.Key(XK_Escape);
    ASSERT_TRUE(Eventually([this] { return NoneOfTheDrawingShown(); })) << "the second Esc left the board";
  }
  EndTheRun();
}

// Esc twice, quickly, while the window manager cannot run (as on a busy machine): the first closes
// the chooser, the second hides the board. The keyboard goes from the chooser to the tool bar as the
// chooser closes, not when the manager gets round to it, so the second Esc is not lost meanwhile.
// For the colour chooser and for the size chooser.
TEST_F(ProgramDrawingBoardTest, EscTwiceWhileTheWindowManagerLagsClosesTheChooserThenTheBoard) {
  ASSERT_NO_FATAL_FAILURE(StartRecordingManaged());
  for (const Chooser& kind : {kColours, kSizes}) {
    SCOPED_TRACE(kind.title == kColoursTitle ? "the colour chooser" : "the size chooser");
    const RECT bar = OpenBoard();
    ASSERT_NE(bar.right, 0);
    ASSERT_NE(OpenChooser(bar, kind).right, 0);
    input_.MovePointer(kAway.x, kAway.y);
    bool boardHidden = false;
    {
      WindowManagerHeld held(manager_);
      ASSERT_TRUE(held.held());
      input_.Key(XK_Escape);
      ASSERT_TRUE(Eventually([&] { return !ShownWindowTitled(kind.title); }, std::chrono::seconds(10)))
          << "Esc left the chooser open";
      input_.Key(XK_Escape);
      boardHidden = Eventually([this] { return NoneOfTheDrawingShown(); }, std::chrono::seconds(10));
    }
    EXPECT_TRUE(boardHidden) << "the second Esc was lost";
    if (!boardHidden) ASSERT_NO_FATAL_FAILURE(CloseBoard());
  }
  EndTheRun();
}

// With a chooser open, one click on the floating bar's stop stops the recording: the chooser, which
// holds the pointer while it shows, hands the click on. The board, its bar and the chooser leave
// and the main window comes back. For the colour chooser and for the size chooser.
TEST_F(ProgramDrawingBoardTest, WithAChooserOpenOneClickOnTheFloatingBarsStopStopsTheRecording) {
  for (const Chooser& kind : {kColours, kSizes}) {
    SCOPED_TRACE(kind.title == kColoursTitle ? "the colour chooser" : "the size chooser");
    ASSERT_NO_FATAL_FAILURE(StartRecordingManaged());
    const RECT bar = OpenBoard();
    ASSERT_NE(bar.right, 0);
    ASSERT_NE(OpenChooser(bar, kind).right, 0);
    RECT flow{};
    ASSERT_TRUE(Eventually([&] {
      const HWND shown = ShownWindowTitled(kFlowTitle);
      return shown && GetWindowRect(shown, &flow);
    })) << "no floating bar";
    // The bar's stop button, 163 × 19 layout pixels in.
    input_.Click(flow.left + 163, flow.top + 19);
    ASSERT_TRUE(Eventually([&] { return IsWindowVisible(run_.main) != FALSE; }))
        << "the click only closed the chooser: the recording goes on";
    EXPECT_TRUE(Eventually([this] { return NoneOfTheDrawingShown(); })) << "the recording's end left the drawing";
    EndTheRun();
    // The next start waits for a file of its own.
    fs::remove_all(run_.folders->Videos());
  }
}

// The keystroke display, shown topmost at every key and click, over the board it only shows the
// presses of.
std::optional<RECT> ShownDisplay() {
  for (const auto& [window, rect] : TopLevelWindows())
    if (rect.left > 0 && rect.left <= 80 && rect.right - rect.left > 200) return rect;
  return std::nullopt;
}
// The display's line behind its letters (#333333 at 80 %, shown unblended without a compositor).
bool LineGrey(unsigned long rgb) {
  const int r = Channel(static_cast<std::uint32_t>(rgb), 16), g = Channel(static_cast<std::uint32_t>(rgb), 8),
            b = Channel(static_cast<std::uint32_t>(rgb), 0);
  return r >= 0x20 && r <= 0x40 && std::abs(r - g) <= 6 && std::abs(r - b) <= 6;
}
// Places on the display's lowest shown line, one a column where it shows: the middle of the
// line's grey under its letters, in one look at the display.
std::vector<POINT> OnTheLabel(const RECT& display) {
  const int width = display.right - display.left, height = display.bottom - display.top;
  const std::vector<unsigned long> pixels = ScreenArea(display);
  std::vector<POINT> places;
  if (pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) return places;
  for (int x = 0; x < width; ++x) {
    int bottom = -1, top = -1;
    for (int y = height - 1; y >= 0; --y) {
      if (LineGrey(pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)])) {
        if (bottom < 0) bottom = y;
        top = y;
      } else if (bottom >= 0) {
        break;
      }
    }
    if (bottom >= 0 && bottom - top >= 4) places.push_back(POINT{display.left + x, display.top + (top + bottom) / 2});
  }
  return places;
}
bool ReddishAround(POINT p) {
  const std::vector<unsigned long> pixels = ScreenArea(RECT{p.x - 3, p.y - 3, p.x + 4, p.y + 4});
  return std::any_of(pixels.begin(), pixels.end(), [](unsigned long rgb) { return Reddish(static_cast<std::uint32_t>(rgb)); });
}

class ProgramDrawingBesideKeystrokesTest : public ProgramDrawingBoardTest {
 protected:
  // At 150 %, recording, the display on: ten boards, each with a stroke begun on the display's
  // label and drawn up past its top. Every stroke shows on the screen where it left the display,
  // and the recording holds frames with all of them.
  void StrokesBegunOnTheLabelAreDrawn(const char* keyboardIni) {
    ASSERT_NO_FATAL_FAILURE(StartScaledRecordingManaged(150, keyboardIni));
    std::vector<POINT> shown;  // where each stroke is looked for, above the display
    for (int round = 0; round < 10; ++round) {
      SCOPED_TRACE("board " + std::to_string(round + 1));
      const RECT bar = OpenBoard();
      ASSERT_NE(bar.right, 0);
      if (round == 0) ASSERT_NO_FATAL_FAILURE(ChooseTheLargestPen(bar));
      // A key shows on the display; the stroke begins on its line while it shows.
      input_.Key(XK_Shift_L);
      std::optional<RECT> display;
      std::optional<POINT> from;
      ASSERT_TRUE(Eventually([&] {
        display = ShownDisplay();
        const std::vector<POINT> places = display ? OnTheLabel(*display) : std::vector<POINT>();
        // Ten places along the label, one a board.
        if (places.size() < 20) return false;
        from = places[places.size() * static_cast<size_t>(round + 1) / 12];
        return true;
      })) << "the display shows no line";
      ASSERT_GT(display->top, 45) << "no room above the display";
      const POINT to{from->x, display->top - 30};
      input_.Drag(from->x, from->y, to.x, to.y);
      const POINT look{from->x, display->top - 12};
      EXPECT_TRUE(Eventually([&] { return ReddishAround(look); }))
          << "the stroke begun on the label at " << from->x << "," << from->y << " is not drawn; " << std::hex
          << ScreenPixel(look.x, look.y) << std::dec << "; " << DescribeWindowsAt(from->x, from->y);
      shown.push_back(look);
      input_.MovePointer(kAway.x, kAway.y);
      ASSERT_NO_FATAL_FAILURE(CloseBoard());
    }
    // The board again, with every stroke on it, until the recording holds frames of them all.
    ASSERT_NE(OpenBoard().right, 0);
    std::pair<int, int> picture;
    ASSERT_TRUE(Eventually([&] { return (picture = VideoSize(file_.string())).first > 0; }, std::chrono::seconds(120)));
    std::vector<std::pair<int, int>> points;
    for (const POINT& p : shown) points.emplace_back(p.x * picture.first / 1920, p.y * picture.second / 1080);
    GrowingRecording growing(file_, points);
    const auto WithAll = [](const std::vector<std::vector<std::uint32_t>>& frames) {
      return std::count_if(frames.begin(), frames.end(),
                           [](const auto& frame) { return std::all_of(frame.begin(), frame.end(), Reddish); });
    };
    EXPECT_TRUE(Eventually([&] { return WithAll(growing.Frames()) > 3; }, std::chrono::seconds(120)))
        << WithAll(growing.Frames()) << " of " << growing.Frames().size() << " frames show every stroke";
    input_.Key(XK_r, XTestInput::kControl);
    EXPECT_TRUE(Eventually([this] { return IsListed(*run_.folders, file_); }, std::chrono::seconds(120)));
    EndTheRun();
  }
};

TEST_F(ProgramDrawingBesideKeystrokesTest, AtOneHundredFiftyPercentStrokesBegunOnTheDisplaysLabelAreDrawn) {
  StrokesBegunOnTheLabelAreDrawn("[APP]\nenable=1\n");
}

TEST_F(ProgramDrawingBesideKeystrokesTest, AtOneHundredFiftyPercentStrokesBegunOnTheLabelAtFiveHundredPointsAreDrawn) {
  StrokesBegunOnTheLabelAreDrawn("[APP]\nenable=1\n[CHOOSEFONT]\niPointSize=5000\n");
}

// Whether a pixel shows a pen colour of the choosers, red or yellow.
bool InPenColour(unsigned long rgb, unsigned long colour) {
  const auto c = static_cast<std::uint32_t>(rgb);
  return colour == kRed ? Reddish(c) : Channel(c, 16) > 150 && Channel(c, 8) > 150 && Channel(c, 0) < 110;
}

// At 200 %, ten boards, the program standing still while each press is made (its interface thread
// reads them late, together): a stroke with a click on the colour square, then a pick with a
// stroke 0.2 s after it, then a flick. Each stroke is drawn in the colour of its time: the first in
// the colour before the pick, the others in the colour picked.
TEST_F(ProgramDrawingBoardTest, AtTwoHundredPercentHeldBackEveryPressActsInItsOrder) {
  ASSERT_NO_FATAL_FAILURE(StartScaledRecordingManaged(200, nullptr));
  unsigned long colour = kRed;  // the pen's first
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("board " + std::to_string(round + 1));
    const int before = 80 + 90 * round, after = before + 30, flick = before + 60;
    const RECT bar = OpenBoard();
    ASSERT_NE(bar.right, 0);
    if (round == 0) ASSERT_NO_FATAL_FAILURE(ChooseTheLargestPen(bar));
    const POINT square = At(bar, kColourSquare);
    ASSERT_NO_FATAL_FAILURE(WhileHeld([&] {
      input_.Drag(200, before, 600, before);
      input_.Click(square.x, square.y);
    }));
    const RECT chooser = ChooserDrawn(kColours);
    ASSERT_NE(chooser.right, 0) << DescribeWindowsAt(square.x, square.y);
    const unsigned long picked = colour == kRed ? kYellow : kRed;
    const POINT swatch = At(chooser, picked == kRed ? kRedSwatch : kYellowSwatch);
    ASSERT_NO_FATAL_FAILURE(WhileHeld([&] {
      input_.Click(swatch.x, swatch.y);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      input_.Drag(200, after, 600, after);
    }));
    ASSERT_NO_FATAL_FAILURE(WhileHeld([&] { input_.DragInOneBatch(200, flick, 600, flick); }));
    const auto Drawn = [](int y, unsigned long in) { return Eventually([&] { return InPenColour(ScreenPixel(400, y), in); }); };
    EXPECT_TRUE(Drawn(before, colour)) << "the stroke before the pick: " << std::hex << ScreenPixel(400, before);
    EXPECT_TRUE(Drawn(after, picked)) << "the stroke after the pick: " << std::hex << ScreenPixel(400, after)
                                      << std::dec << "; " << DescribeWindowsAt(400, after);
    EXPECT_TRUE(Drawn(flick, picked)) << "the flick: " << std::hex << ScreenPixel(400, flick);
    EXPECT_TRUE(Eventually([] { return !ShownWindowTitled(kColoursTitle); })) << "the pick left the chooser open";
    colour = picked;
    input_.MovePointer(kAway.x, kAway.y);
    ASSERT_NO_FATAL_FAILURE(CloseBoard());
  }
  EndTheRun();
}

}  // namespace

// Drawing on the screen while the program records the first monitor (no compositing manager):
// Ctrl+D shows the drawing tool bar and the drawing window, strokes drawn with the pointer are
// recorded in the pen colour at their places over what lies below, and the floating bar's drawing
// button takes both away again.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <thread>
#include <utility>
#include <vector>

#include "platform/win32/process/window_functions.h"
#include "platform/win32/process/x_connection.h"
#include "tests/app/startup/program/drawing_tool_bar.h"
#include "tests/app/startup/program/golden_grab.h"
#include "tests/app/startup/program/growing_recording.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/WindowManagerRun.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"
#include "tests/support/frame_colours.h"
#include "tests/support/media_check.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>

namespace {

using namespace program_test;

// The pattern under the strokes: 100-pixel squares of two colours far from the pen's red.
constexpr unsigned long kBlue = 0x0000C8;
constexpr unsigned long kGreen = 0x00A000;
constexpr int kTile = 100;
// Where the strokes are pressed and released, and how far the click circles round them reach.
constexpr POINT kClicks[] = {{100, 60}, {400, 60}, {100, 150}, {400, 250}};
constexpr int kClickRadius = 40;
// The floating bar's drawing button, from its layout (250 × 38, the button's centre).
constexpr POINT kFlowPaintButton{234, 19};
constexpr POINT kFlowStopButton{163, 19};

// A window of another program over the first monitor, painted with the pattern by the X server.
class PatternWindow {
 public:
  PatternWindow() : display_(XOpenDisplay(nullptr)) {
    if (!display_) return;
    const int screen = DefaultScreen(display_);
    const Window root = RootWindow(display_, screen);
    const Pixmap tile = XCreatePixmap(display_, root, 2 * kTile, 2 * kTile, DefaultDepth(display_, screen));
    GC gc = XCreateGC(display_, tile, 0, nullptr);
    for (int i = 0; i < 4; ++i) {
      XSetForeground(display_, gc, (i == 0 || i == 3) ? kBlue : kGreen);
      XFillRectangle(display_, tile, gc, (i % 2) * kTile, (i / 2) * kTile, kTile, kTile);
    }
    XFreeGC(display_, gc);
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.background_pixmap = tile;
    window_ = XCreateWindow(display_, root, 0, 0, 1920, 1080, 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWOverrideRedirect | CWBackPixmap, &a);
    XMapWindow(display_, window_);
    XFreePixmap(display_, tile);
    XSync(display_, False);
  }
  ~PatternWindow() {
    if (display_) XCloseDisplay(display_);
  }

  // The window over the pattern a press at a point goes to: the top one whose input region holds
  // the point; 0 when the press would reach the pattern. A see-through window takes input only
  // where it has painted, once it has.
  Window TakerAt(int x, int y) const {
    if (!display_) return 0;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window taker = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
      for (unsigned i = count; i-- > 0 && children[i] != window_ && !taker;) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(display_, children[i], &a) && a.map_state == IsViewable &&
            InputRegionHolds(children[i], x - a.x, y - a.y))
          taker = children[i];
      }
      if (children) XFree(children);
    }
    return taker;
  }

 private:
  bool InputRegionHolds(Window w, int x, int y) const {
    int count = 0, ordering = 0;
    XRectangle* rects = XShapeGetRectangles(display_, w, ShapeInput, &count, &ordering);
    bool holds = false;
    for (int i = 0; i < count && !holds; ++i)
      holds = x >= rects[i].x && y >= rects[i].y && x < rects[i].x + rects[i].width && y < rects[i].y + rects[i].height;
    if (rects) XFree(rects);
    return holds;
  }

 public:

 private:
  Display* display_;
  Window window_ = 0;
};

// The pattern's colour at a point of the first monitor.
unsigned long PatternAt(int x, int y) { return ((x / kTile) + (y / kTile)) % 2 == 0 ? kBlue : kGreen; }

// The pen's yellow in letters two pixels thin over the black screen: the half-size colour planes
// they share with the black raise their blue to about 55, past what Near allows, while red and
// green stay well above it. Nothing else near the letters has red and green without blue.
bool Yellowish(std::uint32_t rgb) {
  const int red = Channel(rgb, 16), green = Channel(rgb, 8), blue = Channel(rgb, 0);
  return red > 120 && green > 120 && blue + 60 < std::min(red, green);
}

// Whether no pixel of a grab has one of the pattern's colours: the pattern's X tile gives them exactly.
bool HidesThePattern(const QImage& grab) {
  if (grab.isNull()) return false;
  for (int y = 0; y < grab.height(); ++y)
    for (int x = 0; x < grab.width(); ++x) {
      const unsigned long rgb = grab.pixel(x, y) & 0xFFFFFFu;
      if (rgb == kBlue || rgb == kGreen) return false;
    }
  return true;
}

// Whether a frame shows every stroke: its first `strokes` colours.
bool ShowsStrokes(const std::vector<std::uint32_t>& frame, size_t strokes) {
  return std::all_of(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(strokes), Reddish);
}

RECT RectOf(HWND hwnd) {
  RECT rc{};
  GetWindowRect(hwnd, &rc);
  return rc;
}

TEST_F(ProgramTest, StrokesDrawnWhileRecordingAreRecordedOverTheScreenAndTheFloatingBarTakesThemAway) {
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  PatternWindow pattern;
  StartDrawn();
  const fs::path file = StartRecording(input, *run_.folders, run_.rc);
  ASSERT_FALSE(file.empty());

  input.Key(XK_d, XTestInput::kControl);
  HWND tool = nullptr;
  ASSERT_TRUE(Eventually([&] { return (tool = ShownWindowTitled(L"画笔工具")) != nullptr; }));
  ASSERT_TRUE(Eventually([&] { return ShownWindowTitled(L"画板") != nullptr; }));
  RECT bar{};
  ASSERT_TRUE(GetWindowRect(tool, &bar));
  EXPECT_EQ(bar.right, 1920);

  // A line from (100, 60) to (400, 60), and a rectangle from (100, 150) to (400, 250). Each shape
  // button is clicked once the tool bar itself takes the click there (the drawing window, shown
  // over the bar, must have let it through), and looks checked once the board has its pen, seen
  // with the pointer away from it (a hovered button looks changed too); each stroke begins where
  // the board, not the pattern, takes it.
  const Window toolWindow = XWindowOf(tool).value_or(0);
  auto Choose = [&](POINT button, POINT strokeStart) {
    const POINT at{bar.left + button.x, bar.top + button.y};
    const RECT face{at.x - 10, at.y - 10, at.x + 10, at.y + 10};
    if (!Eventually([&] { return pattern.TakerAt(at.x, at.y) == toolWindow; })) return false;
    QImage before = Grab(face);
    // The bar drawn: its face hides the pattern (a bar mapped but not yet painted shows what lies
    // below, and stays so between two looks), and no longer changes between two looks.
    if (!Eventually([&] {
          const QImage now = Grab(face);
          const bool still = DifferingPerMille(now, before) == 0;
          before = now;
          return still && HidesThePattern(now);
        }))
      return false;
    input.Click(at.x, at.y);
    input.MovePointer(strokeStart.x, strokeStart.y);
    return Eventually([&] { return DifferingPerMille(Grab(face), before) > 100; }) &&
           Eventually([&] { return pattern.TakerAt(strokeStart.x, strokeStart.y) != 0; });
  };
  auto Red = [](int x, int y) { return (ScreenPixel(x, y) >> 16) > 150; };
  ASSERT_TRUE(Choose(kLineButton, {100, 60})) << DescribeWindowsAt(100, 60);
  input.Drag(100, 60, 400, 60);
  ASSERT_TRUE(Eventually([&] { return Red(250, 60); }))
      << std::hex << ScreenPixel(250, 60) << std::dec << "; " << DescribeWindowsAt(250, 60);
  ASSERT_TRUE(Choose(kRectangleButton, {100, 150})) << DescribeWindowsAt(100, 150);
  input.Drag(100, 150, 400, 250);
  ASSERT_TRUE(Eventually([&] { return Red(250, 150); }))
      << std::hex << ScreenPixel(250, 150) << " " << ScreenPixel(100, 200) << std::dec << "; "
      << DescribeWindowsAt(250, 150);
  // Points of the first monitor in the picture's pixels, the picture's size read from the
  // recording so far.
  std::pair<int, int> picture;
  ASSERT_TRUE(Eventually([&] { return (picture = VideoSize(file.string())).first > 0; }, std::chrono::seconds(120)));
  auto InPicture = [&](int x, int y) {
    return std::make_pair(x * picture.first / 1920, y * picture.second / 1080);
  };
  // A rectangle is drawn inside its box.
  const std::vector<std::pair<int, int>> strokes = {InPicture(250, 60), InPicture(100, 200), InPicture(250, 150),
                                                    InPicture(399, 200), InPicture(250, 249)};
  std::vector<std::pair<int, int>> grid;
  std::vector<unsigned long> gridColour;
  for (int y = 25; y < 300; y += 50)
    for (int x = 25; x < 500; x += 50) {
      if ((y == 25 || y == 75) && x > 75 && x < 425) continue;    // near the line
      if (y > 125 && y < 275 && x > 75 && x < 425) continue;       // near the rectangle
      // The circles the recording draws round presses and releases fade out over the next frames.
      const bool nearAClick = std::any_of(std::begin(kClicks), std::end(kClicks), [&](POINT c) {
        return (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y) < kClickRadius * kClickRadius;
      });
      if (nearAClick) continue;
      grid.push_back(InPicture(x, y));
      gridColour.push_back(PatternAt(x, y));
    }
  std::vector<std::pair<int, int>> points = strokes;
  points.insert(points.end(), grid.begin(), grid.end());

  // Recording with the strokes until more than ten frames hold them: a busy machine's pictures
  // reach the file late.
  GrowingRecording growing(file, points);
  const auto WithStrokes = [&](const std::vector<std::vector<std::uint32_t>>& frames) {
    return std::count_if(frames.begin(), frames.end(), [&](const auto& f) { return ShowsStrokes(f, strokes.size()); });
  };
  ASSERT_TRUE(Eventually([&] { return WithStrokes(growing.Frames()) > 10; }, std::chrono::seconds(120)))
      << WithStrokes(growing.Frames()) << " of " << growing.Frames().size() << " frames so far";

  // The floating bar's drawing button takes both windows away.
  const HWND flow = ShownWindowTitled(kFlowTitle);
  ASSERT_NE(flow, nullptr);
  RECT flowRc{};
  ASSERT_TRUE(GetWindowRect(flow, &flowRc));
  input.Click(flowRc.left + kFlowPaintButton.x, flowRc.top + kFlowPaintButton.y);
  ASSERT_TRUE(Eventually([] { return !ShownWindowTitled(L"画笔工具") && !ShownWindowTitled(L"画板"); }));
  // Recording without them until a frame after the last one with them shows the pattern there.
  const auto PatternAfterStrokes = [&](const std::vector<std::vector<std::uint32_t>>& frames) {
    const auto lastWith = std::find_if(frames.rbegin(), frames.rend(),
                                       [&](const auto& f) { return ShowsStrokes(f, strokes.size()); });
    return std::any_of(frames.rbegin(), lastWith, [](const auto& f) {
      return Near(f[0], PatternAt(250, 60)) && Near(f[2], PatternAt(250, 150));
    });
  };
  ASSERT_TRUE(Eventually([&] { return PatternAfterStrokes(growing.Frames()); }, std::chrono::seconds(120)));

  input.Key(XK_r, XTestInput::kControl);
  ASSERT_TRUE(Eventually([&] { return IsListed(*run_.folders, file); }, std::chrono::seconds(120)));

  const MediaCheck media = CheckMedia(file.string());
  ASSERT_GT(media.width, 0);
  const auto frames = FrameColours(file.string(), points);
  ASSERT_FALSE(frames.empty());

  int withStrokes = 0;
  for (const auto& frame : frames) {
    if (!ShowsStrokes(frame, strokes.size())) continue;
    ++withStrokes;
    for (size_t i = 0; i < grid.size(); ++i)
      EXPECT_TRUE(Near(frame[strokes.size() + i], gridColour[i]))
          << "at " << grid[i].first << "," << grid[i].second << ": " << std::hex << frame[strokes.size() + i];
  }
  EXPECT_GT(withStrokes, 10) << "the strokes were recorded";
  // The last pictures show the pattern where the strokes were.
  const auto& last = frames.back();
  EXPECT_TRUE(Near(last[0], PatternAt(250, 60))) << std::hex << last[0];
  EXPECT_TRUE(Near(last[2], PatternAt(250, 150))) << std::hex << last[2];
  EndTheRun();
}

// Under a window manager: the tool bar and the floating bar stay above the drawing window's input
// catcher and take clicks. Each pen button answers, the size and colour choosers open, a stroke in
// the chosen colour is drawn and recorded in that colour, undo takes a stroke away, the floating
// bar's stop button ends the recording while the board is up, and the close button hides the board.
TEST_F(ProgramTest, UnderAWindowManagerTheToolBarAndTheFloatingBarTakeClicksOverTheBoard) {
  WindowManagerRun manager;
  ASSERT_TRUE(manager.running());
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  input.MovePointer(3800, 1000);
  StartDrawn();
  // The main window steps aside once the recording runs: the file being written tells.
  const POINT start = StartButton(run_.rc);
  input.Click(start.x, start.y);
  const fs::path videos = run_.folders->Videos();
  ASSERT_TRUE(Eventually([&] { return fs::is_directory(videos) && !fs::is_empty(videos); }, std::chrono::seconds(60)));
  const fs::path file = fs::directory_iterator(videos)->path();
  ASSERT_TRUE(Eventually([&] { return fs::file_size(file) > 0; }, std::chrono::seconds(60)));
  input.MovePointer(3800, 1000);
  input.Key(XK_d, XTestInput::kControl);
  HWND tool = nullptr;
  ASSERT_TRUE(Eventually([&] { return (tool = ShownWindowTitled(L"画笔工具")) != nullptr; }));
  ASSERT_TRUE(Eventually([&] { return ShownWindowTitled(L"画板") != nullptr; }));
  const RECT bar = RectOf(tool);
  const auto At = [&bar](POINT p) { return POINT{bar.left + p.x, bar.top + p.y}; };
  // Shown is not yet drawn on a busy machine: a face taken from the bar before it is drawn would
  // make its plain look pass for the hover and its hover for the click.
  ASSERT_TRUE(Eventually([&] {
    const POINT margin = At(kBarMargin);
    return Near(static_cast<std::uint32_t>(ScreenPixel(margin.x, margin.y)), kBarGrey);
  })) << "the tool bar is not drawn";

  // The pointer stays on what it clicks until the click had its effect: the program takes a
  // release away from a button for no click. A button's face, once it no longer changes.
  const auto SettledFace = [](const RECT& face, const QImage& unlike) {
    QImage before = Grab(face);
    QImage settled;
    Eventually([&] {
      const QImage now = Grab(face);
      const bool done = DifferingPerMille(now, before) == 0 && DifferingPerMille(now, unlike) > 0;
      before = now;
      if (done) settled = now;
      return done;
    });
    return settled;
  };
  const auto FaceOf = [&At](POINT button) {
    const POINT at = At(button);
    return RECT{at.x - 10, at.y - 10, at.x + 10, at.y + 10};
  };
  // A pen button shows its hover, then looks checked after its click: only then has the program
  // read the click (the hover look alone comes before the program even read it), and the next
  // button's face is taken from a bar that is no longer behind.
  const auto ChoosePen = [&](POINT button) {
    const POINT at = At(button);
    const QImage away = SettledFace(FaceOf(button), QImage());
    input.MovePointer(at.x, at.y);
    const QImage hovered = SettledFace(FaceOf(button), away);
    ASSERT_FALSE(hovered.isNull()) << "the pen button at " << button.y << " shows no hover; "
                                   << DescribeWindowsAt(at.x, at.y);
    input.Click(at.x, at.y);
    const POINT corner{at.x - 9, at.y - 9};
    ASSERT_TRUE(Eventually([&] { return LooksChecked(static_cast<std::uint32_t>(ScreenPixel(corner.x, corner.y))); }))
        << "the pen button at " << button.y << " did not answer; " << DescribeWindowsAt(at.x, at.y);
  };
  for (const POINT button : kPenButtons) {
    ASSERT_NO_FATAL_FAILURE(ChoosePen(button));
    input.MovePointer(1000, 900);
  }

  // A chooser opens beside the bar at a click on its button; a pick closes it.
  const auto Open = [&](POINT opener, const wchar_t* title) {
    const POINT at = At(opener);
    input.Click(at.x, at.y);
    HWND chooser = nullptr;
    EXPECT_TRUE(Eventually([&] { return (chooser = ShownWindowTitled(title)) != nullptr; }))
        << "no chooser; " << DescribeWindowsAt(at.x, at.y);
    return chooser ? RectOf(chooser) : RECT{};
  };
  const auto Closed = [&](const wchar_t* title) {
    EXPECT_TRUE(Eventually([&] { return ShownWindowTitled(title) == nullptr; })) << "the pick left the chooser open";
  };
  // The largest pen: the size button shows it.
  const QImage smallPen = SettledFace(FaceOf(kSizeButton), QImage());
  RECT chooser = Open(kSizeButton, L"选择大小");
  ASSERT_NE(chooser.right, 0);
  input.Click(chooser.left + kLargestPen.x, chooser.top + kLargestPen.y);
  EXPECT_TRUE(Eventually([&] { return DifferingPerMille(Grab(FaceOf(kSizeButton)), smallPen) > 100; }))
      << "the size button does not show the largest pen";
  Closed(L"选择大小");
  // Yellow, and at once a yellow line with the line tool (the last pen chosen), as a person moves
  // straight from the pick to the board: the colour square shows the pick.
  chooser = Open(kColourSquare, L"选择颜色");
  ASSERT_NE(chooser.right, 0);
  input.Click(chooser.left + kYellowSwatch.x, chooser.top + kYellowSwatch.y);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a quick hand's way to the board
  input.Drag(100, 700, 400, 700);
  const auto Yellow = [](int x, int y) { return Near(static_cast<std::uint32_t>(ScreenPixel(x, y)), kYellow); };
  const POINT square = At(kColourSquare);
  EXPECT_TRUE(Eventually([&] { return Yellow(square.x, square.y); }))
      << "the colour square is " << std::hex << ScreenPixel(square.x, square.y);
  Closed(L"选择颜色");
  ASSERT_TRUE(Eventually([&] { return Yellow(250, 700); }))
      << "the line drawn at once after the pick is " << std::hex << ScreenPixel(250, 700) << std::dec << "; "
      << DescribeWindowsAt(250, 700);

  // A second yellow line; undo takes it away.
  input.Drag(100, 800, 400, 800);
  ASSERT_TRUE(Eventually([&] { return Yellow(250, 800); }));
  input.Click(At(kUndoButton).x, At(kUndoButton).y);
  EXPECT_TRUE(Eventually([&] { return !Yellow(250, 800); })) << DescribeWindowsAt(At(kUndoButton).x, At(kUndoButton).y);
  EXPECT_TRUE(Yellow(250, 700));

  // Yellow letters where the text tool's click on the board put the caret: the tool bar had the
  // keyboard until then.
  input.MovePointer(1000, 900);
  ASSERT_NO_FATAL_FAILURE(ChoosePen(kTextButton));
  input.Click(100, 900);
  const HWND board = ShownWindowTitled(L"画板");
  ASSERT_TRUE(Eventually([&] { return GetForegroundWindow() == board; })) << "the keyboard stays with the tool bar";
  input.Type("HHH");
  const RECT letters{100, 880, 220, 970};
  const auto YellowOnScreen = [&] {
    const QImage shown = Grab(letters);
    int count = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) count += Near(static_cast<std::uint32_t>(shown.pixel(x, y)), kYellow);
    return count;
  };
  ASSERT_TRUE(Eventually([&] { return YellowOnScreen() > 50; })) << "the typed letters are not on the board";
  input.MovePointer(1000, 900);
  // Recording with the stroke and the letters until more than five frames hold them: a busy
  // machine's pictures reach the file late.
  std::pair<int, int> picture;
  ASSERT_TRUE(Eventually([&] { return (picture = VideoSize(file.string())).first > 0; }, std::chrono::seconds(120)));
  const auto InPicture = [&picture](int x, int y) {
    return std::pair<int, int>{x * picture.first / 1920, y * picture.second / 1080};
  };
  const std::pair<int, int> strokeInPicture = InPicture(250, 700);
  std::vector<std::pair<int, int>> points{strokeInPicture};
  for (int y = letters.top; y < letters.bottom; y += 3)
    for (int x = letters.left; x < letters.right; x += 3) points.push_back(InPicture(x, y));
  GrowingRecording growing(file, points);
  const auto YellowFrames = [](const std::vector<std::vector<std::uint32_t>>& frames) {
    return std::count_if(frames.begin(), frames.end(), [](const auto& frame) { return Near(frame[0], kYellow); });
  };
  const auto FramesWithLetters = [](const std::vector<std::vector<std::uint32_t>>& frames) {
    return std::count_if(frames.begin(), frames.end(), [](const auto& frame) {
      return std::count_if(frame.begin() + 1, frame.end(), Yellowish) > 5;
    });
  };
  ASSERT_TRUE(Eventually([&] { return YellowFrames(growing.Frames()) > 5 && FramesWithLetters(growing.Frames()) > 5; },
                         std::chrono::seconds(120)))
      << YellowFrames(growing.Frames()) << " with the stroke and " << FramesWithLetters(growing.Frames())
      << " with the letters of " << growing.Frames().size() << " frames so far";

  // The floating bar's stop button, with the board up.
  const HWND flow = ShownWindowTitled(kFlowTitle);
  ASSERT_NE(flow, nullptr);
  const RECT flowRc = RectOf(flow);
  input.Click(flowRc.left + kFlowStopButton.x, flowRc.top + kFlowStopButton.y);
  ASSERT_TRUE(Eventually([&] { return IsListed(*run_.folders, file); }, std::chrono::seconds(120)))
      << DescribeWindowsAt(flowRc.left + kFlowStopButton.x, flowRc.top + kFlowStopButton.y);

  input.Click(At(kCloseButton).x, At(kCloseButton).y);
  EXPECT_TRUE(Eventually([] { return !ShownWindowTitled(L"画笔工具") && !ShownWindowTitled(L"画板"); }))
      << DescribeWindowsAt(At(kCloseButton).x, At(kCloseButton).y);

  const MediaCheck media = CheckMedia(file.string());
  ASSERT_GT(media.width, 0);
  EXPECT_GT(YellowFrames(FrameColours(file.string(), {strokeInPicture})), 5) << "the yellow stroke was recorded in its colour";
  EndTheRun();
}

}  // namespace

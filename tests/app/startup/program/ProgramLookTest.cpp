// How the main window looks, against grabs kept under tests/: on a fresh start (caption, record
// bar, recording page and a preview of the full screen), with a drop-down list open, while
// recording, and under the close button's question. The window is moved onto the right-hand
// monitor and the left-hand one, which the full-screen mode records, is covered with one known
// colour, so the preview shows that colour and not the window itself.
//
// The grabs are compared pixel by pixel with a small tolerance for anti-aliasing; the size text
// is left out (it shows the free space of the disk). To draw the golden grabs anew after a wanted
// change of the window's look, run the tests with VELMARIS_REGENERATE_GOLDEN=1, look at the files
// they write, and commit them:
//   VELMARIS_REGENERATE_GOLDEN=1 ctest -R 'LookTest' (with the test services started)
#include <gtest/gtest.h>

#include <signal.h>

#include <QImage>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "foundation/process/window_helpers.h"
#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/golden_grab.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using namespace program_test;

constexpr unsigned long kScreenColour = 0x3366CC;
constexpr char kNoCount[] = "[window]\nwindow_enable_countdown=0\n";
// The pages start under the caption, its rule and the record bar; the recording page's controls
// end where the preview starts. The mode list's middle, right of its label.
constexpr int kPagesTop = 41 + 70;
constexpr int kControlsRight = 420;
constexpr int kModeListX = 120 + 16 + 56 + 75;
constexpr int kModeListY = kPagesTop + 10 + 19 + 6 + 18;
// Pixels allowed to differ beyond the tolerance, per thousand.
constexpr int kDifferingPerMille = 2;

// A window of one colour over the left-hand monitor while it lives.
class PaintedMonitor {
 public:
  PaintedMonitor() : display_(XOpenDisplay(nullptr)) {
    if (!display_) return;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = kScreenColour;
    window_ = XCreateWindow(display_, DefaultRootWindow(display_), 0, 0, 1920, 1080, 0, CopyFromParent, InputOutput,
                            CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display_, window_);
    XSync(display_, False);
  }
  ~PaintedMonitor() {
    if (!display_) return;
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
  }
  PaintedMonitor(const PaintedMonitor&) = delete;
  PaintedMonitor& operator=(const PaintedMonitor&) = delete;

 private:
  Display* display_;
  Window window_ = 0;
};

void MoveTo(HWND main, int x, int y) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return;
  XMoveWindow(d, static_cast<Window>(reinterpret_cast<std::uintptr_t>(main)), x, y);
  XSync(d, False);
  XCloseDisplay(d);
}

// The size text, in window coordinates: left of the separator and the clock.
bool InSizeText(int x, int y, int width) {
  return y >= 41 + 17 && y < 41 + 53 && x >= width - 16 - 156 - 12 - 320 && x < width - 16 - 156 - 12 - 110;
}

class LookTest : public ProgramTest {
 protected:
  // Starts the program (with these settings) and moves its drawn main window onto the right-hand
  // monitor, the left-hand one painted.
  void StartOnTheRightMonitor(const char* settings = nullptr) {
    ASSERT_TRUE(input_.IsReady());
    input_.MovePointer(3800, 1000);
    painted_.emplace();
    ASSERT_NO_FATAL_FAILURE(StartDrawn(settings));
    MoveTo(main_, 1920 + 200, 100);
    ASSERT_TRUE(Eventually([&] { return GetWindowRect(main_, &rc_) && rc_.left == 1920 + 200; }));
  }
  // The screen in `area` against the golden grab of that name, the pixels `counted` says (all
  // without it); with VELMARIS_REGENERATE_GOLDEN set, the golden grab is written once the screen
  // has settled and `ready` holds.
  void ExpectGolden(const RECT& area, const char* name, const std::function<bool(int, int)>& counted = {},
                    const std::function<bool()>& ready = {}) {
    const fs::path path = GoldenPath(name);
    if (RegeneratingGoldens()) {
      ASSERT_TRUE(WriteSettledGolden(area, path, ready)) << path;
      return;
    }
    const QImage golden(QString::fromStdString(path.string()));
    ASSERT_FALSE(golden.isNull()) << path;
    int differing = 1000;
    EXPECT_TRUE(Eventually([&] { return (differing = DifferingPerMille(Grab(area), golden, counted)) <= kDifferingPerMille; },
                           std::chrono::seconds(60)))
        << differing << " per mille of the pixels differ from " << path;
  }
  XTestInput input_;
  std::optional<PaintedMonitor> painted_;
  HWND& main_ = run_.main;
  RECT& rc_ = run_.rc;
};

TEST_F(LookTest, TheMainWindowLooksAsItsGoldenGrab) {
  ASSERT_NO_FATAL_FAILURE(StartOnTheRightMonitor());
  const int width = rc_.right - rc_.left;
  ExpectGolden(rc_, "main_window.png", [&](int x, int y) { return !InSizeText(x, y, width); },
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
  const int width = rc_.right - rc_.left;
  ExpectGolden(rc_, "close_question.png", [&](int x, int y) { return !InSizeText(x, y, width); });
  input_.Key(XK_Escape);
  EndTheRun();
}

}  // namespace

// Hiding and bringing back the main window under a window manager, as a person does it: Ctrl+M
// twice shows it drawn again (its controls as in the golden grab, not what the screen held
// before), and a minimised window comes back, drawn, with one Ctrl+M or one double click on the
// floating bar (a recording's start minimises it).
#include <gtest/gtest.h>

#include <signal.h>


#include "foundation/process/window_helpers.h"
#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/golden_grab.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/WindowManagerRun.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/keysym.h>

namespace {

using namespace program_test;

constexpr char kNoCount[] = "[window]\nwindow_enable_countdown=0\n";
// The caption, the sound sliders, the page buttons and the recording page's controls: the part
// of the window left of the preview, which shows the same whatever the screen holds.
constexpr int kControlsWidth = 420;
constexpr int kControlsHeight = 470;
constexpr int kDifferingPerMille = 2;
// The floating bar's head picture, which takes no click of its own.
POINT BarHead(const RECT& bar) { return POINT{bar.left + 20, bar.top + 19}; }

bool Shown(HWND main) { return IsWindowVisible(main) && !IsIconic(main); }

class MainWindowTogglesTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(input_.IsReady());
    ASSERT_TRUE(manager_.running());
    input_.MovePointer(3800, 1000);
    ASSERT_NO_FATAL_FAILURE(StartDrawn(kNoCount));
  }

  // Shown, not minimised, with its start or stop button drawn where the window now is.
  bool DrawnAgain(unsigned long buttonColour) {
    return Eventually([&] {
      if (!Shown(main_) || !GetWindowRect(main_, &rc_)) return false;
      const POINT p = buttonColour == kStartBlue ? StartButton(rc_) : StopButton(rc_);
      return ScreenPixel(p.x, p.y) == buttonColour;
    });
  }

  void Minimise() {
    ShowWindow(main_, SW_MINIMIZE);
    ASSERT_TRUE(Eventually([&] { return IsIconic(main_) != FALSE; }));
  }

  XTestInput input_;
  WindowManagerRun manager_;
  HWND& main_ = run_.main;
  RECT& rc_ = run_.rc;
};

TEST_F(MainWindowTogglesTest, CtrlMTwiceShowsTheWindowDrawnAsItsGoldenGrab) {
  const QImage golden = QImage(QString::fromStdString(GoldenPath("main_window.png").string())).copy(0, 0, kControlsWidth, kControlsHeight);
  ASSERT_FALSE(golden.isNull());
  input_.Key(XK_m, XTestInput::kControl);
  ASSERT_TRUE(Eventually([&] { return !IsWindowVisible(main_); }));
  input_.Key(XK_m, XTestInput::kControl);
  ASSERT_TRUE(Eventually([&] { return Shown(main_) && GetWindowRect(main_, &rc_); }));
  const RECT controls{rc_.left, rc_.top, rc_.left + kControlsWidth, rc_.top + kControlsHeight};
  int differing = 1000;
  EXPECT_TRUE(Eventually([&] { return (differing = DifferingPerMille(Grab(controls), golden)) <= kDifferingPerMille; }))
      << differing << " per mille of the controls' pixels differ from the golden grab";
  EndTheRun();
}

// The click that gives the bar the focus and the double click can fall within one double-click
// time: the window then comes back on the first two clicks and the third press lands on the bar
// while it shows, which takes that press's release from the bar. Either way the Ctrl+R right after
// must reach the program (no move of the bar may be left holding the keyboard).
TEST_F(MainWindowTogglesTest, MinimisedOneCtrlMOrOneDoubleClickOnTheBarRestoresItDrawn) {
  ASSERT_NO_FATAL_FAILURE(Minimise());
  input_.Key(XK_m, XTestInput::kControl);
  EXPECT_TRUE(DrawnAgain(kStartBlue)) << "one Ctrl+M did not bring the minimised window back";

  // A recording's start minimises the main window (under a window manager it goes away).
  input_.Key(XK_r, XTestInput::kControl);
  const fs::path videos = run_.folders->Videos();
  ASSERT_TRUE(Eventually([&] { return fs::is_directory(videos) && !fs::is_empty(videos); }, std::chrono::seconds(60)));
  const fs::path file = fs::directory_iterator(videos)->path();
  ASSERT_TRUE(Eventually([&] { return IsIconic(main_) != FALSE; }));
  HWND bar = nullptr;
  RECT barRect{};
  ASSERT_TRUE(Eventually([&] {
    bar = FindWindowW(nullptr, kFlowTitle);
    return bar && IsWindowVisible(bar) && GetWindowRect(bar, &barRect);
  }));
  const POINT head = BarHead(barRect);
  // The window manager gives the bar its first click to take the focus: the double click comes
  // once the bar is the active window. A click a busy window manager took before it had placed the
  // bar gives it nothing: a person clicks again.
  const auto barActive = [&] { return GetForegroundWindow() == bar; };
  input_.Click(head.x, head.y);
  if (!Eventually(barActive, std::chrono::seconds(5))) input_.Click(head.x, head.y);
  ASSERT_TRUE(Eventually(barActive));
  input_.DoubleClick(head.x, head.y);
  input_.MovePointer(3800, 1000);
  EXPECT_TRUE(DrawnAgain(kStopRed)) << "one double click on the bar did not bring the minimised window back: visible "
                                    << IsWindowVisible(main_) << " iconic " << IsIconic(main_) << " stop pixel " << std::hex
                                    << ScreenPixel(StopButton(rc_).x, StopButton(rc_).y);

  input_.Key(XK_r, XTestInput::kControl);
  ASSERT_TRUE(Eventually([&] { return IsListed(*run_.folders, file); }, std::chrono::seconds(60)));
  EndTheRun();
}

}  // namespace

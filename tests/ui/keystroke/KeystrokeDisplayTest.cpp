// The capture and the display on the test X server: keys typed and clicks given through XTest
// reach the queue through XInput2 and the hook thread, and the display shows, fades and places
// them as a person sees it.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/paths/app_data_files.h"
#include "foundation/text/text_convert.h"
#include "platform/win32/core/windows.h"
#include "tests/engine/window_helper/WindowManagerRun.h"
#include "tests/platform/win32/folders/ScratchHome.h"
#include "tests/support/StrutPanel.h"
#include "tests/support/XTestInput.h"
#include "tests/ui/program_controls.h"
#include "tests/support/qt_eventually.h"
#include "ui/keystroke/SDlgTipKeyboardMouse.h"
#include "uikit/resources/ui_resources_setup.h"
#include "velmaris_named_id_table/named_ids.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/Xlib.h>
#include <X11/keysym.h>

using namespace SOUI;

namespace {

using Texts = std::vector<std::wstring>;

Texts TextsOf(KeyInputCapture& capture) {
  Texts texts;
  for (const KeyDisplayItem& item : capture.Snapshot()) texts.push_back(item.text);
  return texts;
}

int HookThreadsRunning() {
  int threads = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++threads;
  return threads;
}

class KeyCaptureOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
  }
  XTestInput input_;
};

TEST_F(KeyCaptureOnScreen, TypedKeysAndClicksBecomeItemsThroughTheHookThread) {
  KeyInputCapture capture;
  capture.SetMaxItems(32);
  capture.Enable(true);
  input_.Type("hello world");
  input_.Key(XK_a, XTestInput::kShift);
  input_.Key(XK_Control_L);
  input_.Type("abcdefghijklmnopqrstuvwxy");
  input_.Key(XK_Return);
  input_.Key(XK_KP_End);  // the keypad's 1 with NumLock off
  input_.Key(XK_semicolon);
  input_.Click(5, 5);
  input_.Click(5, 5, XTestInput::kRight);
  const Texts want = {L"HELLO", L"SPACE", L"WORLD", L"SHIFT", L"SHIFT + A", L"CTRL", L"ABCDEFGHIJKLMNOPQRST",
                      L"UVWXY", L"ENTER", L"1;", L"鼠标左键", L"鼠标右键"};
  ASSERT_EVENTUALLY(TextsOf(capture).size() >= want.size());
  EXPECT_EQ(TextsOf(capture), want);
}

TEST_F(KeyCaptureOnScreen, NothingIsCollectedWhileOffAndStoppingForgetsTheQueue) {
  const int threadsBefore = HookThreadsRunning();
  KeyInputCapture capture;
  input_.Type("secret");
  EXPECT_FALSE(capture.IsRunning());
  EXPECT_EQ(HookThreadsRunning(), threadsBefore);
  capture.Enable(true);
  EXPECT_TRUE(capture.IsRunning());
  input_.Type("x");
  ASSERT_EVENTUALLY(!capture.Snapshot().empty());
  QTest::qWait(50);  // anything typed before would have come by now
  EXPECT_EQ(TextsOf(capture), Texts{L"X"});
  capture.Enable(false);
  EXPECT_FALSE(capture.IsRunning());
  EXPECT_TRUE(capture.Snapshot().empty());
  EXPECT_EQ(HookThreadsRunning(), threadsBefore);
}

// Another program holding the keyboard, as a screen locker or a password prompt does.
class KeyboardGrabbedElsewhere {
 public:
  KeyboardGrabbedElsewhere() : display_(XOpenDisplay(nullptr)) {
    grabbed_ = display_ && XGrabKeyboard(display_, DefaultRootWindow(display_), False, GrabModeAsync, GrabModeAsync,
                                         CurrentTime) == GrabSuccess;
  }
  ~KeyboardGrabbedElsewhere() { Release(); }
  bool IsHeld() const { return grabbed_; }
  void Release() {
    if (!display_) return;
    XUngrabKeyboard(display_, CurrentTime);
    XCloseDisplay(display_);
    display_ = nullptr;
  }

 private:
  Display* display_;
  bool grabbed_ = false;
};

TEST_F(KeyCaptureOnScreen, KeysTypedWhileAnotherProgramHoldsTheKeyboardNeverShowAndShowAgainAfter) {
  KeyInputCapture capture;
  capture.SetMaxItems(32);
  capture.Enable(true);
  KeyboardGrabbedElsewhere locker;
  ASSERT_TRUE(locker.IsHeld());
  input_.Type("hunter2");
  input_.Key(XK_Return);
  // Clicks still come, after the keys typed before them: once it shows, those keys have been read.
  input_.Click(5, 5, XTestInput::kRight);
  ASSERT_EVENTUALLY(!capture.Snapshot().empty());
  EXPECT_EQ(TextsOf(capture), Texts{L"鼠标右键"});
  locker.Release();
  input_.Type("ok");
  // The second key joins the first's item when it comes: a busy machine shows "O" alone a while.
  const Texts typed{L"鼠标右键", L"OK"};
  (void)VELMARIS_WAIT_FOR(TextsOf(capture) == typed, 30000);
  EXPECT_EQ(TextsOf(capture), typed);
}

class KeystrokeDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
    ui_test::RegisterProgramControls();
    setup_ = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
    std::filesystem::create_directories(std::filesystem::path(WideToUtf8Str(GetKeyboardConfigPath())).parent_path());
    input_.MovePointer(3000, 10);
  }
  void TearDown() override {
    DeleteKeyMouseTipWnd();
    if (setup_) TearDownUiResources(std::move(setup_));
  }

  // As the program makes it: created, initialised and hidden.
  SDlgTipKeyboardMouse& MakeDisplay() {
    SDlgTipKeyboardMouse* tip = GetKeyMouseTipWnd();
    tip->Create(nullptr);
    tip->SendMessage(WM_INITDIALOG);
    tip->ShowWindow(SW_HIDE);
    return *tip;
  }
  // Fade steps driven one by one, the window's own timer stopped.
  static void Tick(SDlgTipKeyboardMouse& tip, int count) {
    tip.KillTimer(SDlgTipKeyboardMouse::kFadeTimer);
    for (int i = 0; i < count; ++i) tip.SendMessage(WM_TIMER, SDlgTipKeyboardMouse::kFadeTimer);
  }
  // The shown line that holds `text`, or null.
  static SWindow* ShownLineWith(SDlgTipKeyboardMouse& tip, const std::wstring& text) {
    for (int i = 1; i <= 4; ++i) {
      SWindow* line = tip.FindChildByName(L"txt_line" + std::to_wstring(i));
      if (line->IsVisible(TRUE) && line->GetStyle().alpha > 0 && line->GetWindowText() == text) return line;
    }
    return nullptr;
  }
  // The line's text, or "" while it is clear.
  static std::wstring LineText(SDlgTipKeyboardMouse& tip, int line) {
    SWindow* text = tip.FindChildByName(L"txt_line" + std::to_wstring(line));
    return text->GetStyle().alpha > 0 ? text->GetWindowText() : std::wstring();
  }

  ScratchHome home_;
  XTestInput input_;
  std::unique_ptr<UiResourceSetup> setup_;
};

TEST_F(KeystrokeDisplay, OffItCapturesNothingOnItShowsTypedKeysAndDestroyingItStopsAndSaves) {
  SDlgTipKeyboardMouse& tip = MakeDisplay();
  ASSERT_NE(tip.GetCapture(), nullptr);
  EXPECT_FALSE(tip.GetCapture()->IsRunning());
  input_.Type("pass");
  tip.SetEnable(true);
  EXPECT_TRUE(tip.GetCapture()->IsRunning());
  input_.Type("ok");
  ASSERT_EVENTUALLY(tip.IsWindowVisible() && LineText(tip, 4) == L"OK");
  EXPECT_EQ(LineText(tip, 3), L"");
  tip.SetEnable(false);
  EXPECT_FALSE(tip.GetCapture()->IsRunning());
  EXPECT_FALSE(tip.IsWindowVisible());
  tip.SetEnable(true);
  DeleteKeyMouseTipWnd();
  EXPECT_TRUE(CFileKeyboard(GetKeyboardConfigPath()).enable);
}

// The display takes no pointer input: a pointer resting on a line, where a click through it leaves
// the pointer, holds nothing back.
TEST_F(KeystrokeDisplay, TicksFadeTheOldestEvenWithThePointerOnIt) {
  SDlgTipKeyboardMouse& tip = MakeDisplay();
  tip.SetEnable(true);
  KeyInputCapture& capture = *tip.GetCapture();
  capture.OnKey(VK_F1, {});
  Tick(tip, 127);
  EXPECT_EQ(capture.Snapshot().size(), 1u);
  Tick(tip, 1);
  EXPECT_TRUE(capture.Snapshot().empty());
  EXPECT_FALSE(tip.IsWindowVisible());

  for (UINT vk : {VK_F1, VK_F1 + 1, VK_F1 + 2}) capture.OnKey(vk, {});
  Tick(tip, 42);
  EXPECT_EQ(capture.Snapshot().size(), 3u);
  Tick(tip, 1);
  EXPECT_EQ(capture.Snapshot().size(), 2u);

  ASSERT_EVENTUALLY(tip.IsWindowVisible());
  const CRect line = tip.FindChildByName(L"txt_line4")->GetWindowRect();
  const QPoint over = tip.GetNativeWidget()->mapToGlobal(QPoint(line.left + 10, (line.top + line.bottom) / 2));
  input_.Click(over.x(), over.y());
  ASSERT_EVENTUALLY(capture.Snapshot().size() == 3u);
  // The click's label came as the newest; the two before it fade as they would.
  Tick(tip, 43);
  EXPECT_EQ(TextsOf(capture), (Texts{L"F3", L"鼠标左键"}));
  Tick(tip, 43 + 128);
  EXPECT_TRUE(capture.Snapshot().empty());
  EXPECT_FALSE(tip.IsWindowVisible());
}

TEST_F(KeystrokeDisplay, LinesFillFromTheBottomInTheLowerHalfAndFromTheTopInTheUpperHalf) {
  SDlgTipKeyboardMouse& tip = MakeDisplay();
  tip.SetEnable(true);
  tip.KillTimer(SDlgTipKeyboardMouse::kFadeTimer);
  tip.GetCapture()->OnKey(VK_F1, {});
  tip.GetCapture()->OnKey(VK_F1 + 1, {});
  tip.SendMessage(SDlgTipKeyboardMouse::kRefreshLinesMessage);
  EXPECT_EQ((Texts{LineText(tip, 1), LineText(tip, 2), LineText(tip, 3), LineText(tip, 4)}),
            (Texts{L"", L"", L"F1", L"F2"}));
  const CRect rc = tip.GetWindowRect();
  tip.SetWindowPos(nullptr, rc.left, 60, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_EVENTUALLY(tip.GetWindowRect().top == 60);
  tip.SendMessage(SDlgTipKeyboardMouse::kRefreshLinesMessage);
  EXPECT_EQ((Texts{LineText(tip, 1), LineText(tip, 2), LineText(tip, 3), LineText(tip, 4)}),
            (Texts{L"F2", L"F1", L"", L""}));
}

TEST_F(KeystrokeDisplay, SitsFiftyPixelsInsideTheWorkAreaAboveAPanel) {
  {
    SDlgTipKeyboardMouse& tip = MakeDisplay();
    const CRect rc = tip.GetWindowRect();
    EXPECT_EQ(rc.left, 50);
    EXPECT_EQ(rc.bottom, 1080 - 50);
    EXPECT_GT(rc.Width(), 200);  // twenty letters "A" at the line's size
    DeleteKeyMouseTipWnd();
  }
  WindowManagerRun manager;
  ASSERT_TRUE(manager.running());
  StrutPanel panel(0, 1920, 40);
  ASSERT_EVENTUALLY(panel.IsListed());
  SDlgTipKeyboardMouse& tip = MakeDisplay();
  tip.SetEnable(true);
  tip.GetCapture()->OnKey(VK_F1, {});
  tip.SendMessage(SDlgTipKeyboardMouse::kRefreshLinesMessage);
  ASSERT_EVENTUALLY(tip.GetWindowRect().bottom == 1080 - 40 - 50);
  EXPECT_EQ(tip.GetWindowRect().left, 50);
}

// A window of the program's under the display, counting the presses that reach it.
class PressTarget : public QWidget {
 public:
  int presses = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// The display sized at the stored font when made, then at each font chosen while it runs: inside
// the work area of its monitor, the typed key shown whole, and a click on the key going through
// to the window under it.
TEST_F(KeystrokeDisplay, AtEveryFontSizeItStaysInTheWorkAreaShowsTheKeyWholeAndTakesNoClick) {
  {
    CFileKeyboard stored;
    stored.enable = true;
    stored.chooseFont.iPointSize = CFileKeyboard::kMaxPointSize;
  }
  PressTarget target;
  target.setGeometry(0, 0, 1920, 1080);
  target.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(target.windowHandle()));
  SDlgTipKeyboardMouse& tip = MakeDisplay();
  ASSERT_TRUE(tip.IsEnable());
  struct Case {
    const char* what;
    int tenthsOfPoints;  // 0: as stored
    const char* typed;
    std::wstring shown;
  } const cases[] = {
      {"500 pt as stored", 0, "w", L"W"},
      {"200 pt chosen", 2000, "size", L"SIZE"},
      {"20 pt chosen", 200, "size", L"SIZE"},
      {"500 pt chosen", CFileKeyboard::kMaxPointSize, "w", L"W"},
  };
  const CRect workArea(0, 0, 1920, 1080);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh queue: the display hides and starts again empty.
    tip.SetEnable(false);
    if (c.tenthsOfPoints) {
      tip.GetFileKeyboard().chooseFont.iPointSize = c.tenthsOfPoints;
      tip.Relayout();
    }
    tip.SetEnable(true);
    input_.Type(c.typed);
    // Shown whole once laid out: its line as wide as its text and inside the window.
    SWindow* line = nullptr;
    const auto shownWhole = [&] {
      line = tip.IsWindowVisible() ? ShownLineWith(tip, c.shown) : nullptr;
      const CRect lineRc = line ? line->GetWindowRect() : CRect();
      return line && lineRc.Width() >= line->GetDesiredSize(-1, -1).cx && lineRc.right <= tip.GetWindowRect().Width();
    };
    ASSERT_EVENTUALLY(shownWhole());
    const CRect rc = tip.GetWindowRect();
    EXPECT_TRUE(rc.left >= workArea.left && rc.top >= workArea.top && rc.right <= workArea.right &&
                rc.bottom <= workArea.bottom)
        << rc.left << "," << rc.top << " " << rc.Width() << "x" << rc.Height();
    const CRect lineRc = line->GetWindowRect();
    const int pressesBefore = target.presses;
    input_.Click(rc.left + (lineRc.left + lineRc.right) / 2, rc.top + (lineRc.top + lineRc.bottom) / 2);
    ASSERT_EVENTUALLY(target.presses == pressesBefore + 1);
  }
}

}  // namespace

// The keystroke display as a recording shows it: keys typed and a click given with XTest while the
// left monitor is recorded come out in the decoded frames at the display's place, in their order.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/XTestInput.h"
#include "tests/support/frame_colours.h"
#include "tests/support/media_check.h"
#include "tests/support/qt_eventually.h"
#include "tests/support/screen_grab.h"
#include "tests/ui/mainwnd/view/main_view_fixture.h"
#include "ui/keystroke/KeyInputCapture.h"
#include "ui/keystroke/SDlgTipKeyboardMouse.h"

// Last: it brings Xlib's macros, which Qt's headers cannot follow.
#include "tests/engine/capture_fixture/ScreenPainter.h"

namespace keystroke_recording_test {

constexpr std::uint32_t kBackground = 0x3050B0;
constexpr int kWaitMs = 10000;
// Coding keeps a picture's shapes: a frame showing what the screen showed correlates above this,
// one showing something else (or nothing) stays well below.
constexpr double kSamePicture = 0.8;

std::vector<std::wstring> Shown(SOUI::SDlgTipKeyboardMouse& display) {
  std::vector<std::wstring> texts;
  for (const KeyDisplayItem& item : display.GetCapture()->Snapshot()) texts.push_back(item.text);
  return texts;
}

double Luma(std::uint32_t rgb) {
  return 0.299 * (rgb >> 16 & 0xFF) + 0.587 * (rgb >> 8 & 0xFF) + 0.114 * (rgb & 0xFF);
}

// The normalised correlation of the brightness of two pictures of one rectangle; 0 when either is
// flat (a clear area shows no text to match).
double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
  double meanA = 0, meanB = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    meanA += a[i];
    meanB += b[i];
  }
  meanA /= a.size();
  meanB /= b.size();
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    ab += (a[i] - meanA) * (b[i] - meanB);
    aa += (a[i] - meanA) * (a[i] - meanA);
    bb += (b[i] - meanB) * (b[i] - meanB);
  }
  return aa < 1 || bb < 1 ? 0.0 : ab / std::sqrt(aa * bb);
}

// What the server showed in `rect` when it was grabbed, as brightness in point order.
std::vector<double> Brightness(const QImage& grab) {
  std::vector<double> values;
  for (int y = 0; y < grab.height(); ++y)
    for (int x = 0; x < grab.width(); ++x) values.push_back(Luma(grab.pixel(x, y) & 0xFFFFFF));
  return values;
}

// Every point of `rect`, in the order `Brightness` reads a grab of it.
std::vector<std::pair<int, int>> PointsOf(const RECT& rect) {
  std::vector<std::pair<int, int>> points;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) points.emplace_back(x, y);
  return points;
}

// For each decoded frame, how well its `rect` matches the grab.
std::vector<double> Matches(const std::string& file, const RECT& rect, const QImage& grab) {
  const std::vector<double> want = Brightness(grab);
  std::vector<double> matches;
  for (const std::vector<std::uint32_t>& frame : FrameColours(file, PointsOf(rect))) {
    std::vector<double> got;
    for (std::uint32_t rgb : frame) got.push_back(Luma(rgb));
    matches.push_back(Correlation(got, want));
  }
  return matches;
}

RECT OnScreen(SOUI::SDlgTipKeyboardMouse& display, SOUI::SWindow* part) {
  const SOUI::CRect window = display.GetWindowRect();
  const SOUI::CRect rc = part->GetWindowRect();
  return RECT{window.left + rc.left, window.top + rc.top, window.left + rc.right, window.top + rc.bottom};
}

void GiveKeyboardToThePointersWindow() {
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
  XCloseDisplay(display);
}

using MainViewKeystrokes = MainViewOnEngine;

TEST_F(MainViewKeystrokes, TypedKeysAndAClickAreRecordedAtTheDisplaysPlaceInTheirOrder) {
  ScreenPainter painter;
  painter.Fill(0, 0, 3840, 1080, kBackground);
  StartToRecordTheLeftMonitor();
  SOUI::SDlgTipKeyboardMouse* display = GetKeyMouseTipWnd();
  ASSERT_NE(display, nullptr);
  display->SetEnable(true);

  RECT helloLine{}, whole{};
  QImage helloGrab, wholeGrab;
  const std::filesystem::path file = RecordFor(500, [&] {
    // Frames of the clear screen first.
    QTest::qWait(600);
    XTestInput input;
    // The typed keys go to the painted background under the pointer, not to the main window,
    // whose focused button a space would press.
    input.MovePointer(960, 200);
    GiveKeyboardToThePointersWindow();
    input.Type("hello");
    ASSERT_EVENTUALLY_WITHIN(display->IsWindowVisible() && Shown(*display) == std::vector<std::wstring>{L"HELLO"},
                             kWaitMs);
    // Painted and recorded in several frames, also on a loaded machine, well before a lone line
    // fades (1.28 s).
    QTest::qWait(500);
    // The newest line is the lowest one shown.
    helloLine = OnScreen(*display, display->FindChildByName(L"txt_line4"));
    helloGrab = GrabScreen(helloLine);
    input.Type(" world");
    // The click rests the pointer on the display, which then fades nothing: the four lines stay
    // for the frames to show them.
    const SOUI::CRect onDisplay = display->GetWindowRect();
    input.Click(onDisplay.CenterPoint().x, onDisplay.CenterPoint().y);
    const std::vector<std::wstring> all{L"HELLO", L"SPACE", L"WORLD", L"鼠标左键"};
    ASSERT_EVENTUALLY_WITHIN(Shown(*display) == all, kWaitMs);
    QTest::qWait(500);
    whole = OnScreen(*display, display->FindChildByName(L"txt_line1"));
    whole.bottom = helloLine.bottom;
    wholeGrab = GrabScreen(whole);
  });
  ASSERT_FALSE(file.empty());
  ASSERT_FALSE(helloGrab.isNull());
  ASSERT_FALSE(wholeGrab.isNull());
  const MediaCheck media = CheckMedia(file.string());
  ASSERT_EQ(media.width, 1920) << "the recording's canvas is the left monitor's";
  ASSERT_LE(whole.right, 1920) << "the display lies on the recorded monitor";

  const std::vector<double> hello = Matches(file.string(), helloLine, helloGrab);
  const std::vector<double> four = Matches(file.string(), whole, wholeGrab);
  ASSERT_FALSE(hello.empty());
  EXPECT_LT(hello.front(), kSamePicture / 2) << "HELLO shown before it was typed";
  size_t firstHello = hello.size(), firstFour = four.size();
  for (size_t i = 0; i < hello.size(); ++i)
    if (hello[i] > kSamePicture && firstHello == hello.size()) firstHello = i;
  for (size_t i = 0; i < four.size(); ++i)
    if (four[i] > kSamePicture && firstFour == four.size()) firstFour = i;
  ASSERT_LT(firstHello, hello.size()) << "no frame shows HELLO at the display's place";
  ASSERT_LT(firstFour, four.size()) << "no frame shows HELLO, SPACE, WORLD and the click";
  EXPECT_LT(firstHello, firstFour) << "the lines came out of order";
  EXPECT_LT(four[firstHello], kSamePicture / 2) << "the later lines were there with HELLO";
}

}  // namespace keystroke_recording_test

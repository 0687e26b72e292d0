// How the main window looks on a fresh start, against a grab kept under tests/: caption, record
// bar, recording page and a preview of the full screen. The window is moved onto the right-hand
// monitor and the left-hand one, which the full-screen mode records, is covered with one known
// colour, so the preview shows that colour and not the window itself.
//
// The grab is compared pixel by pixel with a small tolerance for anti-aliasing; the size text is
// left out (it shows the free space of the disk). To draw the golden grab anew after a wanted
// change of the window's look, run the test with VELMARIS_REGENERATE_GOLDEN=1 and commit the
// file it writes:
//   VELMARIS_REGENERATE_GOLDEN=1 ctest -R 'ProgramLook' (with the test services started)
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>

#include <QImage>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "foundation/process/window_helpers.h"
#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/Xlib.h>

namespace {

using namespace program_test;

constexpr unsigned long kScreenColour = 0x3366CC;
constexpr int kChannelTolerance = 24;
// Pixels allowed to differ beyond the tolerance, per thousand.
constexpr int kDifferingPerMille = 2;
const fs::path kGolden = fs::path(GOLDEN_DIR) / "main_window.png";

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

QImage Grab(const RECT& rc) {
  const auto pixels = ScreenArea(rc);
  const int width = rc.right - rc.left, height = rc.bottom - rc.top;
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, static_cast<QRgb>(0xFF000000 | pixels[y * width + x]));
  return image;
}

// The size text, in window coordinates: left of the separator and the clock.
bool InSizeText(int x, int y, int width) {
  return y >= 41 + 17 && y < 41 + 53 && x >= width - 16 - 156 - 12 - 320 && x < width - 16 - 156 - 12 - 110;
}

int DifferingPerMille(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 1000;
  long differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (InSizeText(x, y, a.width())) continue;
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) > kChannelTolerance || std::abs(qGreen(p) - qGreen(q)) > kChannelTolerance ||
          std::abs(qBlue(p) - qBlue(q)) > kChannelTolerance)
        ++differing;
    }
  return static_cast<int>(differing * 1000 / (static_cast<long>(a.width()) * a.height()));
}

TEST_F(ProgramTest, TheMainWindowLooksAsItsGoldenGrab) {
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  input.MovePointer(3800, 1000);
  PaintedMonitor painted;
  Folders folders(scratch_ / "home", scratch_ / "runtime");
  const pid_t pid = StartTracked(folders);
  ASSERT_GT(pid, 0);
  RECT rc{};
  const HWND main = WaitForDrawnMainWindow(rc);
  ASSERT_NE(main, nullptr);
  MoveTo(main, 1920 + 200, 100);
  ASSERT_TRUE(Eventually([&] { return GetWindowRect(main, &rc) && rc.left == 1920 + 200; }));

  if (getenv("VELMARIS_REGENERATE_GOLDEN")) {
    // Once the camera lists and the preview have settled, two grabs a second apart agree.
    QImage grab;
    ASSERT_TRUE(Eventually([&] {
      const QImage before = Grab(rc);
      std::this_thread::sleep_for(std::chrono::seconds(1));
      grab = Grab(rc);
      return before == grab && ScreenPixel(StartButton(rc).x, StartButton(rc).y) == kStartBlue;
    }, std::chrono::seconds(60)));
    fs::create_directories(kGolden.parent_path());
    ASSERT_TRUE(grab.save(QString::fromStdString(kGolden.string()), "PNG"));
    GTEST_SKIP() << "golden grab written to " << kGolden;
  }
  const QImage golden(QString::fromStdString(kGolden.string()));
  ASSERT_FALSE(golden.isNull()) << kGolden;
  int differing = 1000;
  EXPECT_TRUE(Eventually([&] { return (differing = DifferingPerMille(Grab(rc), golden)) <= kDifferingPerMille; },
                         std::chrono::seconds(60)))
      << differing << " per mille of the pixels differ";

  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(Ended(pid), 0);
}

}  // namespace

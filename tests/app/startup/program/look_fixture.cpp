#include "tests/app/startup/program/look_fixture.h"

#include <QImage>

#include <chrono>

#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/golden_grab.h"
#include "tests/engine/window_helper/eventually.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/Xlib.h>

namespace program_test {
namespace {

constexpr unsigned long kScreenColour = 0x3366CC;
// Pixels allowed to differ beyond the tolerance, per thousand.
constexpr int kDifferingPerMille = 2;

}  // namespace

// A window of one colour over the left-hand monitor while it lives.
class LookTest::PaintedMonitor {
 public:
  explicit PaintedMonitor(unsigned long colour) : display_(XOpenDisplay(nullptr)) {
    if (!display_) return;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = colour;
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

bool InSizeText(int x, int y, int width) {
  return y >= 41 + 17 && y < 41 + 53 && x >= width - 16 - 156 - 12 - 320 && x < width - 16 - 156 - 12 - 110;
}

void LookTest::StartOnTheRightMonitor(const char* settings) {
  ASSERT_TRUE(input_.IsReady());
  input_.MovePointer(3800, 1000);
  painted_ = std::make_shared<PaintedMonitor>(kScreenColour);
  ASSERT_NO_FATAL_FAILURE(StartDrawn(settings));
  MoveWindowOnTheServer(main_, 1920 + 200, 100);
  ASSERT_TRUE(Eventually([&] { return GetWindowRect(main_, &rc_) && rc_.left == 1920 + 200; }));
}

void LookTest::RepaintTheLeftMonitor(unsigned long colour) { painted_ = std::make_shared<PaintedMonitor>(colour); }

void LookTest::ExpectGolden(const RECT& area, const char* name, const std::function<bool(int, int)>& counted,
                            const std::function<bool()>& ready) {
  const std::filesystem::path path = GoldenPath(name);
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

std::function<bool(int, int)> LookTest::AllButTheSizeText() const {
  const int width = rc_.right - rc_.left;
  return [width](int x, int y) { return !InSizeText(x, y, width); };
}

}  // namespace program_test

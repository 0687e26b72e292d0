#include "tests/engine/preview/player/WindowProbe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include "tests/engine/capture_fixture/ScreenPainter.h"

struct WindowProbe::Connection {
  Display* display = XOpenDisplay(nullptr);
  ~Connection() {
    if (display) XCloseDisplay(display);
  }
};

WindowProbe::WindowProbe() : x_(std::make_unique<Connection>()), lock_(std::make_unique<ScreenPainter>()) {}

WindowProbe::~WindowProbe() = default;

std::uint32_t WindowProbe::Pixel(int x, int y) const {
  if (!x_->display) return 0xffffffff;
  XImage* image = XGetImage(x_->display, window_, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0xffffffff;
  auto pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xffffff;
  XDestroyImage(image);
  return pixel;
}

void WindowProbe::MovePointer(int x, int y) {
  int rootX = 0;
  int rootY = 0;
  Window child = 0;
  XTranslateCoordinates(x_->display, window_, DefaultRootWindow(x_->display), x, y, &rootX, &rootY, &child);
  lock_->MovePointer(rootX, rootY);
}

void WindowProbe::LeftButton(bool down) {
  XTestFakeButtonEvent(x_->display, 1, down ? True : False, CurrentTime);
  XSync(x_->display, False);
}

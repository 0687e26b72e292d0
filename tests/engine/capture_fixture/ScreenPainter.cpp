#include "tests/engine/capture_fixture/ScreenPainter.h"

#include <X11/extensions/XTest.h>

ScreenPainter::ScreenPainter() : display_(XOpenDisplay(nullptr)) {}

ScreenPainter::~ScreenPainter() {
  if (!display_) return;
  for (Window w : windows_) XDestroyWindow(display_, w);
  XSync(display_, False);
  XCloseDisplay(display_);
}

void ScreenPainter::Fill(int x, int y, int width, int height, std::uint32_t rgb) {
  if (!display_) return;
  XSetWindowAttributes attrs{};
  attrs.override_redirect = True;
  attrs.background_pixel = rgb;  // a 24-bit TrueColor visual takes 0xRRGGBB as the pixel
  const Window w = XCreateWindow(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                 CWOverrideRedirect | CWBackPixel, &attrs);
  XMapRaised(display_, w);
  XClearWindow(display_, w);
  XSync(display_, False);
  windows_.push_back(w);
}

void ScreenPainter::MovePointer(int x, int y) {
  if (!display_) return;
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  XSync(display_, False);
}

void ScreenPainter::Click(unsigned button) {
  if (!display_) return;
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  XSync(display_, False);
}

#include "bench/record/moving_content.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>

namespace {
constexpr int kBox = 400;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
}  // namespace

MovingContent::MovingContent() : thread_([this] { Run(); }) {}

MovingContent::~MovingContent() {
  stop_ = true;
  thread_.join();
}

void MovingContent::Run() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return;
  XSetWindowAttributes attrs{};
  attrs.override_redirect = True;
  attrs.background_pixel = 0x2080e0;
  Window window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, kBox, kBox, 0, CopyFromParent,
                                InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attrs);
  XMapRaised(display, window);
  GC gc = XCreateGC(display, window, 0, nullptr);
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; !stop_; ++frame) {
    const int x = (frame * 23) % (kWidth - kBox);
    const int y = (frame * 11) % (kHeight - kBox);
    XMoveWindow(display, window, x, y);
    XSetForeground(display, gc, static_cast<unsigned long>(frame * 0x050301) & 0xffffff);
    XFillRectangle(display, window, gc, (frame * 7) % kBox, 0, 40, kBox);
    XFlush(display);
    std::this_thread::sleep_until(start + std::chrono::milliseconds((frame + 1) * 1000 / 30));
  }
  XFreeGC(display, gc);
  XDestroyWindow(display, window);
  XCloseDisplay(display);
}

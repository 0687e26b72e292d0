#include "bench/start_frame/time_painter.h"

#include <X11/Xutil.h>

#include <algorithm>

namespace {
constexpr int kMonitorWidth = 1920, kMonitorHeight = 1080;
constexpr auto kRepaint = std::chrono::milliseconds(4);
}  // namespace

TimePainter::TimePainter() {
  display_ = XOpenDisplay(nullptr);
  if (!display_) return;
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = BlackPixel(display_, DefaultScreen(display_));
  window_ = XCreateWindow(display_, DefaultRootWindow(display_), 0, 0, kMonitorWidth, kMonitorHeight, 0, CopyFromParent,
                          InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(display_, window_);
  XSync(display_, False);
  Restart();
  thread_ = std::thread(&TimePainter::Run, this);
}

TimePainter::~TimePainter() {
  if (!display_) return;
  running_ = false;
  thread_.join();
  XDestroyWindow(display_, window_);
  XCloseDisplay(display_);
}

void TimePainter::Restart() { restartedAt_ = std::chrono::steady_clock::now().time_since_epoch().count(); }

void TimePainter::Run() {
  GC gc = XCreateGC(display_, window_, 0, nullptr);
  int painted = -1;
  while (running_) {
    const auto since = std::chrono::steady_clock::now().time_since_epoch() -
                       std::chrono::steady_clock::duration(restartedAt_.load());
    const int grey = static_cast<int>(std::min<std::chrono::steady_clock::rep>(255, since / kStep));
    if (grey != painted) {
      painted = grey;
      XSetForeground(display_, gc, static_cast<unsigned long>(grey) * 0x010101);
      XFillRectangle(display_, window_, gc, 0, 0, kMonitorWidth, kMonitorHeight);
      XFlush(display_);
    }
    std::this_thread::sleep_for(kRepaint);
  }
  XFreeGC(display_, gc);
}

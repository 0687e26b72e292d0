#include "tests/support/screen_clock.h"

#include <X11/Xlib.h>
#include <pthread.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

bool Bright(std::uint32_t rgb) {
  return ((rgb >> 16) & 0xff) + ((rgb >> 8) & 0xff) + (rgb & 0xff) > 3 * 128;
}

}  // namespace

ScreenClock::ScreenClock() : drawer_([this] { Draw(); }) {}

ScreenClock::~ScreenClock() {
  stop_ = true;
  drawer_.join();
}

bool ScreenClock::WaitDrawn(std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(mutex_);
  return drawn_.wait_for(lock, limit, [this] { return shown_; });
}

std::vector<std::pair<int, int>> ScreenClock::CellMiddles() {
  std::vector<std::pair<int, int>> middles;
  for (int i = 0; i < 2 * kBits; ++i) middles.emplace_back(i * kCell + kCell / 2, kTop + kCell / 2);
  return middles;
}

std::int64_t ScreenClock::ReadTicks(const std::vector<std::uint32_t>& colours) {
  if (colours.size() != 2 * kBits) return -1;
  std::int64_t ticks = 0;
  for (int i = 0; i < kBits; ++i) {
    const bool bit = Bright(colours[i]);
    if (bit == Bright(colours[kBits + i])) return -1;
    ticks = ticks << 1 | (bit ? 1 : 0);
  }
  return ticks;
}

void ScreenClock::Draw() {
  // Beside busy loops the clock must not stop by itself: real-time priority where allowed.
  sched_param param{};
  param.sched_priority = sched_get_priority_min(SCHED_FIFO);
  pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
  Display* display = XOpenDisplay(nullptr);
  if (!display) return;
  const int screen = DefaultScreen(display);
  const unsigned width = 2 * kBits * kCell;
  XSetWindowAttributes attrs{};
  attrs.override_redirect = True;
  attrs.background_pixel = BlackPixel(display, screen);
  const Window window = XCreateWindow(display, DefaultRootWindow(display), 0, kTop, width, kCell, 0, CopyFromParent,
                                      InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attrs);
  XMapRaised(display, window);
  // Drawn aside and copied in one request, so that no grab sees half a time.
  const Pixmap canvas = XCreatePixmap(display, window, width, kCell, DefaultDepth(display, screen));
  GC gc = XCreateGC(display, window, 0, nullptr);
  while (!stop_) {
    const auto now = Clock::now();
    const std::int64_t ticks =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() / kTickMs;
    for (int i = 0; i < 2 * kBits; ++i) {
      const int bit = i < kBits ? kBits - 1 - i : 2 * kBits - 1 - i;
      const bool white = ((ticks >> bit) & 1) != (i >= kBits);
      XSetForeground(display, gc, white ? WhitePixel(display, screen) : BlackPixel(display, screen));
      XFillRectangle(display, canvas, gc, i * kCell, 0, kCell, kCell);
    }
    XCopyArea(display, canvas, window, gc, 0, 0, width, kCell, 0, 0);
    XSync(display, False);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      shown_ = true;
    }
    drawn_.notify_all();
    std::this_thread::sleep_until(now + std::chrono::milliseconds(kTickMs));
  }
  XFreeGC(display, gc);
  XFreePixmap(display, canvas);
  XDestroyWindow(display, window);
  XCloseDisplay(display);
}

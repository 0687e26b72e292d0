#include "platform/capture/x11_click_watcher.h"

#include <X11/extensions/XInput2.h>

#include <algorithm>
#include <utility>

namespace {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 3;
constexpr int kDiscAlpha = 170;

}  // namespace

X11ClickWatcher::X11ClickWatcher(Display* display) : display_(display) {
  int event = 0, error = 0, opcode = 0;
  if (!XQueryExtension(display_, "XInputExtension", &opcode, &event, &error)) return;
  int major = 2, minor = 2;
  if (XIQueryVersion(display_, &major, &minor) != Success) return;
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_RawButtonPress);
  XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof(bits)), bits};
  XISelectEvents(display_, DefaultRootWindow(display_), &mask, 1);
  XFlush(display_);
  opcode_ = opcode;
}

void X11ClickWatcher::ReadEvents() {
  while (XPending(display_) > 0) {
    XEvent ev;
    XNextEvent(display_, &ev);
    XGenericEventCookie* cookie = &ev.xcookie;
    if (cookie->type != GenericEvent || cookie->extension != opcode_ || !XGetEventData(display_, cookie)) continue;
    if (cookie->evtype == XI_RawButtonPress) {
      const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
      const int button = raw->detail == kLeftButton ? 0 : raw->detail == kRightButton ? 1 : -1;
      Window rootReturn, child;
      int x = 0, y = 0, wx = 0, wy = 0;
      unsigned int buttons = 0;
      if (button >= 0 &&
          XQueryPointer(display_, DefaultRootWindow(display_), &rootReturn, &child, &x, &y, &wx, &wy, &buttons)) {
        clicks_.push_back({button, x, y, std::chrono::steady_clock::now()});
        ++newPresses_;
      }
    }
    XFreeEventData(display_, cookie);
  }
}

int X11ClickWatcher::TakeNewPresses() {
  if (opcode_ < 0) return 0;
  ReadEvents();
  clicks_.clear();  // nothing is drawn from this watcher
  return std::exchange(newPresses_, 0);
}

void X11ClickWatcher::Draw(const BgrxFrame& frame, const RECT& area, const ClickAnimationStyle& style) {
  if (opcode_ < 0) return;
  ReadEvents();
  const auto now = std::chrono::steady_clock::now();
  const auto life = std::chrono::milliseconds(kClickAnimationMs);
  while (!clicks_.empty() && now - clicks_.front().at >= life) clicks_.pop_front();
  for (const Click& c : clicks_) {
    if (!style.enabled[c.button]) continue;
    const double t = std::chrono::duration<double>(now - c.at) / life;  // 0..1
    const int radius = static_cast<int>(style.radius * (0.5 + 0.5 * t));
    const int alpha = static_cast<int>(kDiscAlpha * (1.0 - 0.5 * t));
    FillDisc(frame, c.x - area.left, c.y - area.top, std::max(1, radius), style.color[c.button], alpha);
  }
}

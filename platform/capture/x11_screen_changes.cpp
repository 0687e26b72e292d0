#include "platform/capture/x11_screen_changes.h"

#include <utility>

#include "platform/signals/display_loss.h"

X11ScreenChanges::X11ScreenChanges(Display* pointer) : pointer_(pointer) {
  watch_ = OpenXDisplay(DisplayString(pointer));
  int eventBase = 0, errorBase = 0;
  if (watch_ && XDamageQueryExtension(watch_, &eventBase, &errorBase)) {
    notifyEvent_ = eventBase + XDamageNotify;
    damage_ = XDamageCreate(watch_, DefaultRootWindow(watch_), XDamageReportNonEmpty);
    XFlush(watch_);
  } else if (watch_) {
    XCloseDisplay(watch_);
    watch_ = nullptr;
  }
}

X11ScreenChanges::~X11ScreenChanges() {
  if (!watch_) return;
  XDamageDestroy(watch_, damage_);
  XCloseDisplay(watch_);
}

bool X11ScreenChanges::TakeChanged() {
  bool changed = std::exchange(first_, false) || !watch_;
  if (watch_) {
    XEvent event;
    bool damaged = false;
    while (XCheckTypedEvent(watch_, notifyEvent_, &event)) damaged = true;
    // Empties the damage, so that the next drawing reports anew.
    if (damaged) XDamageSubtract(watch_, damage_, None, None);
    XFlush(watch_);
    changed = changed || damaged;
  }
  return PointerMoved() || changed;
}

bool X11ScreenChanges::PointerMoved() {
  Window root = 0, child = 0;
  int x = 0, y = 0, winX = 0, winY = 0;
  unsigned int mask = 0;
  if (!XQueryPointer(pointer_, DefaultRootWindow(pointer_), &root, &child, &x, &y, &winX, &winY, &mask)) return false;
  const bool moved = x != pointerX_ || y != pointerY_;
  pointerX_ = x;
  pointerY_ = y;
  return moved;
}

#pragma once
// Whether the screen changed since it was last asked, for a capture that grabs only then: XDamage
// on the root window, watched over a connection of its own (the capture's connection has readers
// that take every event), and the pointer's position, as the cursor is drawn into the pictures.
// Without the extension every question answers yes.
//
// Threading: one thread, under the extension lock like every X connection of the capture.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

class X11ScreenChanges {
 public:
  // `pointer` is the capture's connection, asked where the pointer is.
  explicit X11ScreenChanges(Display* pointer);
  ~X11ScreenChanges();
  X11ScreenChanges(const X11ScreenChanges&) = delete;
  X11ScreenChanges& operator=(const X11ScreenChanges&) = delete;

  // True when anything was drawn on the screen or the pointer moved since the last call (and at
  // the first); each call starts a new span.
  bool TakeChanged();

 private:
  bool PointerMoved();

  Display* pointer_;
  Display* watch_ = nullptr;  // null without the extension
  Damage damage_ = 0;
  int notifyEvent_ = 0;
  bool first_ = true;
  int pointerX_ = -1, pointerY_ = -1;
};

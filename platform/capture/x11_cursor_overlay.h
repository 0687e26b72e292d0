#pragma once
// Draws the current mouse cursor (as XFixes reports it) into a captured frame.
//
// Threading: one thread; the display connection belongs to the caller.
#include <X11/Xlib.h>

#include "platform/capture/bgrx_drawing.h"
#include "platform/win32/core/types.h"

class X11CursorOverlay {
 public:
  explicit X11CursorOverlay(Display* display);

  // `area` is the frame's rectangle on the root window.
  void Draw(const BgrxFrame& frame, const RECT& area);

 private:
  Display* display_;
  bool available_ = false;
};

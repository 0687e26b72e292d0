#pragma once
// Draws the current mouse cursor (as XFixes reports it) into a captured frame. The cursor may be
// asked for ahead of the grab, so that the server answers it with the grab's other questions in
// one turn: on a busy machine each round trip to the X server waits for the server's next turn.
//
// Threading: one thread; the display connection belongs to the caller.
#include <X11/Xlib.h>
#include <xcb/xfixes.h>

#include "platform/capture/bgrx_drawing.h"
#include "platform/win32/core/types.h"

class X11CursorOverlay {
 public:
  explicit X11CursorOverlay(Display* display);
  ~X11CursorOverlay();
  X11CursorOverlay(const X11CursorOverlay&) = delete;
  X11CursorOverlay& operator=(const X11CursorOverlay&) = delete;

  // Sends the question for the cursor without waiting for its answer; an earlier unanswered one is dropped.
  void Ask();
  // Draws the cursor last asked for, or asks now. `area` is the frame's rectangle on the root window.
  void Draw(const BgrxFrame& frame, const RECT& area);

 private:
  void DropQuestion();

  xcb_connection_t* connection_;
  bool available_ = false;
  bool asked_ = false;
  xcb_xfixes_get_cursor_image_cookie_t question_{};
};

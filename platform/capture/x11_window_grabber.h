#pragma once
// Copies one X11 window whole, covered parts included: the window is redirected off-screen
// (automatically, so the server keeps showing it as before) and each copy reads its off-screen
// pixmap as 32-bit BGRX pixels. The redirection ends with the grabber.
// Requests go through xcb with their errors in their replies, so a window that is gone or not
// shown makes a copy fail instead of reaching Xlib's error handler.
//
// Threading: one thread; the display connection belongs to the caller.
#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <cstdint>

#include "platform/win32/core/types.h"

class X11WindowGrabber {
 public:
  X11WindowGrabber(Display* display, std::uint32_t window);
  ~X11WindowGrabber();
  X11WindowGrabber(const X11WindowGrabber&) = delete;
  X11WindowGrabber& operator=(const X11WindowGrabber&) = delete;

  // The window's rectangle on the root window; false when the window is gone.
  bool Area(RECT* area);
  // False when the window is gone, not shown, or of an unsupported depth. On success the pixels
  // stay valid, and may be drawn on, until the next call.
  bool Grab(int width, int height, std::uint8_t** pixels, std::uint32_t* stride);
  // The colour depth of the last copy (24 leaves the fourth byte of each pixel undefined, 32
  // carries alpha); 0 before the first.
  std::uint8_t Depth() const { return reply_ ? reply_->depth : 0; }

 private:
  xcb_connection_t* conn_;
  xcb_window_t root_;
  std::uint32_t window_;
  bool redirected_ = false;
  xcb_get_image_reply_t* reply_ = nullptr;  // the last copy, malloc-owned
};

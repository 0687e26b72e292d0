#pragma once
// Copies a rectangle of an X11 root window into memory as 32-bit BGRX pixels: through a shared
// memory image (MIT-SHM) or, the second way, through plain image requests over the connection.
//
// Threading: one thread; the display connection belongs to the caller.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <xcb/xproto.h>

#include <cstdint>

#include "platform/win32/core/types.h"

class X11ScreenGrabber {
 public:
  enum class Method { SharedMemory, Plain };

  X11ScreenGrabber(Display* display, Method method);
  ~X11ScreenGrabber();
  X11ScreenGrabber(const X11ScreenGrabber&) = delete;
  X11ScreenGrabber& operator=(const X11ScreenGrabber&) = delete;

  // False when the server refuses the copy (area outside the root window, unsupported depth).
  // On success the pixels stay valid, and may be drawn on, until the next call.
  bool Grab(const RECT& area, std::uint8_t** pixels, std::uint32_t* stride);

 private:
  bool Prepare(int width, int height);  // shared-memory way
  void FreeImage();

  Display* display_;
  Method method_;
  XImage* image_ = nullptr;
  XShmSegmentInfo shm_{};                          // shared-memory way
  xcb_get_image_reply_t* plainReply_ = nullptr;  // plain way: the last reply, malloc-owned
};

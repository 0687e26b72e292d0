#pragma once
// Copies a rectangle of an X11 root window into memory as 32-bit BGRX pixels: through a shared
// memory image (MIT-SHM) or, the second way, through plain image requests over the connection.
// The shared-memory copy may be asked for ahead of its collection, so that the server answers it
// with the questions sent after it in one turn: on a busy machine each round trip to the X server
// waits for the server's next turn.
//
// Threading: one thread; the display connection belongs to the caller.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <xcb/shm.h>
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

  // Sends the shared-memory copy of `area` without waiting for it (the plain way copies in Grab);
  // an earlier uncollected one is dropped.
  void Ask(const RECT& area);
  // Collects the copy asked for `area`, or copies now. False when the server refuses the copy
  // (area outside the root window, unsupported depth). On success the pixels stay valid, and may
  // be drawn on, until the next call.
  bool Grab(const RECT& area, std::uint8_t** pixels, std::uint32_t* stride);

 private:
  bool Prepare(int width, int height);  // shared-memory way
  void FreeImage();
  void DropQuestion();

  Display* display_;
  Method method_;
  XImage* image_ = nullptr;
  XShmSegmentInfo shm_{};                          // shared-memory way
  bool asked_ = false;                             // shared-memory way: a copy on its way
  RECT askedArea_{};
  xcb_shm_get_image_cookie_t question_{};
  xcb_get_image_reply_t* plainReply_ = nullptr;  // plain way: the last reply, malloc-owned
};

#include "platform/capture/x11_cursor_overlay.h"

#include <X11/Xlib-xcb.h>
#include <X11/extensions/Xfixes.h>

#include <cstdlib>

X11CursorOverlay::X11CursorOverlay(Display* display) : connection_(XGetXCBConnection(display)) {
  int event = 0, error = 0;
  // Also tells the server which XFixes this client speaks, which the cursor question needs.
  available_ = XFixesQueryExtension(display, &event, &error) && xcb_get_extension_data(connection_, &xcb_xfixes_id);
}

X11CursorOverlay::~X11CursorOverlay() { DropQuestion(); }

void X11CursorOverlay::DropQuestion() {
  if (asked_) xcb_discard_reply(connection_, question_.sequence);
  asked_ = false;
}

void X11CursorOverlay::Ask() {
  if (!available_) return;
  DropQuestion();
  question_ = xcb_xfixes_get_cursor_image(connection_);
  asked_ = true;
}

void X11CursorOverlay::Draw(const BgrxFrame& frame, const RECT& area) {
  if (!available_) return;
  if (!asked_) Ask();
  asked_ = false;
  xcb_generic_error_t* error = nullptr;
  xcb_xfixes_get_cursor_image_reply_t* cursor = xcb_xfixes_get_cursor_image_reply(connection_, question_, &error);
  std::free(error);
  if (!cursor) return;
  BlendPremultipliedArgb(frame, cursor->x - cursor->xhot - area.left, cursor->y - cursor->yhot - area.top,
                         xcb_xfixes_get_cursor_image_cursor_image(cursor), cursor->width, cursor->height);
  std::free(cursor);
}

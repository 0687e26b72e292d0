#include "platform/capture/x11_cursor_overlay.h"

#include <X11/extensions/Xfixes.h>

X11CursorOverlay::X11CursorOverlay(Display* display) : display_(display) {
  int event = 0, error = 0;
  available_ = XFixesQueryExtension(display_, &event, &error);
}

void X11CursorOverlay::Draw(const BgrxFrame& frame, const RECT& area) {
  if (!available_) return;
  XFixesCursorImage* cursor = XFixesGetCursorImage(display_);
  if (!cursor) return;
  BlendPremultipliedArgb(frame, cursor->x - cursor->xhot - area.left, cursor->y - cursor->yhot - area.top,
                         cursor->pixels, cursor->width, cursor->height);
  XFree(cursor);
}

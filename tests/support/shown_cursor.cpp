#include "tests/support/shown_cursor.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

QImage ShownCursor() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return {};
  QImage image;
  if (XFixesCursorImage* cursor = XFixesGetCursorImage(display)) {
    image = QImage(cursor->width, cursor->height, QImage::Format_ARGB32);
    // Xlib hands each 32-bit pixel in a long.
    for (int y = 0; y < cursor->height; ++y)
      for (int x = 0; x < cursor->width; ++x)
        image.setPixel(x, y, static_cast<unsigned>(cursor->pixels[y * cursor->width + x]));
    XFree(cursor);
  }
  XCloseDisplay(display);
  return image;
}

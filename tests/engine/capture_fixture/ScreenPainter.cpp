#include "tests/engine/capture_fixture/ScreenPainter.h"

#include <X11/cursorfont.h>
#include <X11/extensions/Xfixes.h>

#include <sstream>

ScreenPainter::ScreenPainter() : display_(XOpenDisplay(nullptr)) {}

ScreenPainter::~ScreenPainter() {
  if (display_) {
    for (Window w : windows_) XDestroyWindow(display_, w);
    XSync(display_, False);
    XCloseDisplay(display_);
  }
}

void ScreenPainter::Fill(int x, int y, int width, int height, std::uint32_t rgb) {
  if (!display_) return;
  XSetWindowAttributes attrs{};
  attrs.override_redirect = True;
  attrs.background_pixel = rgb;  // a 24-bit TrueColor visual takes 0xRRGGBB as the pixel
  const Window w = XCreateWindow(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                 CWOverrideRedirect | CWBackPixel, &attrs);
  ShowCursorOver(w);
  XMapRaised(display_, w);
  XClearWindow(display_, w);
  XSync(display_, False);
  windows_.push_back(w);
}

void ScreenPainter::SendToBack() {
  if (!display_) return;
  for (Window w : windows_) XLowerWindow(display_, w);
  XSync(display_, False);
}

void ScreenPainter::MovePointer(int x, int y) { input_.MovePointer(x, y); }

void ScreenPainter::Click(unsigned button) {
  input_.Press(button);
  input_.Release(button);
}

void ScreenPainter::ShowCursorOver(Window window) {
  if (!display_) return;
  const Cursor arrow = XCreateFontCursor(display_, XC_left_ptr);
  XDefineCursor(display_, window, arrow);
  XFreeCursor(display_, arrow);  // the window keeps its own reference
  XSync(display_, False);
}

std::string ScreenPainter::PointerReport() {
  if (!display_) return "no display";
  std::ostringstream report;
  Window root = 0, child = 0;
  int x = 0, y = 0, wx = 0, wy = 0;
  unsigned mask = 0;
  XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &wx, &wy, &mask);
  report << "pointer at " << x << "," << y << " over window 0x" << std::hex << child << std::dec;
  if (XFixesCursorImage* cursor = XFixesGetCursorImage(display_)) {
    int opaque = 0;
    for (int i = 0; i < cursor->width * cursor->height; ++i) opaque += (cursor->pixels[i] >> 24) != 0;
    report << "; cursor " << cursor->width << "x" << cursor->height << " hot " << cursor->xhot << ","
           << cursor->yhot << " at " << cursor->x << "," << cursor->y << " with " << opaque << " opaque pixels";
    XFree(cursor);
  } else {
    report << "; no cursor image";
  }
  return report.str();
}

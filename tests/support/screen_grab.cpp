#include "tests/support/screen_grab.h"

#include <QDir>

#include <cstdio>

// Xlib last: its macros would rename words of the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

QImage GrabScreen(const RECT& rect) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return {};
  Display* display = XOpenDisplay(nullptr);
  if (!display) return {};
  XImage* shot =
      XGetImage(display, DefaultRootWindow(display), rect.left, rect.top, width, height, AllPlanes, ZPixmap);
  QImage image;
  if (shot) {
    image = QImage(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        image.setPixel(x, y, 0xFF000000u | (static_cast<unsigned>(XGetPixel(shot, x, y)) & 0xFFFFFFu));
    XDestroyImage(shot);
  }
  XCloseDisplay(display);
  return image;
}

bool MatchesGolden(const QImage& image, const std::string& golden, const std::string& name) {
  const QImage expected = QImage(QString::fromStdString(golden)).convertToFormat(QImage::Format_RGB32);
  if (!image.isNull() && expected == image) return true;
  const QString written = QDir::current().absoluteFilePath(QString::fromStdString(name) + ".png");
  image.save(written);
  std::fprintf(stderr, "the grab differs from %s; written to %s\n", golden.c_str(), written.toStdString().c_str());
  return false;
}

#include "tests/support/screen_grab.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>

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

bool ServerWindowOrigin(unsigned long window, POINT* origin) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  Window child = 0;
  int x = 0, y = 0;
  const bool translated =
      XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child) != 0;
  XCloseDisplay(display);
  if (translated) *origin = {x, y};
  return translated;
}

bool MatchesGolden(const QImage& image, const std::string& golden, const std::string& name) {
  const QImage expected = QImage(QString::fromStdString(golden)).convertToFormat(QImage::Format_RGB32);
  if (!image.isNull() && expected == image) return true;
  const QString written = QDir::current().absoluteFilePath(QString::fromStdString(name) + ".png");
  image.save(written);
  std::fprintf(stderr, "the grab differs from %s; written to %s\n", golden.c_str(), written.toStdString().c_str());
  return false;
}

int PixelsShownOtherwise(const QImage& drawn, const RECT& origin, const std::vector<RECT>& areas, int* compared) {
  const QImage shown = GrabScreen(origin);
  int differing = 0;
  *compared = 0;
  if (shown.isNull()) return -1;
  for (const RECT& area : areas) {
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        const QRgb a = drawn.pixel(x, y), b = shown.pixel(x, y);
        ++*compared;
        if (std::abs(qRed(a) - qRed(b)) > 24 || std::abs(qGreen(a) - qGreen(b)) > 24 || std::abs(qBlue(a) - qBlue(b)) > 24)
          ++differing;
      }
    }
  }
  return differing;
}

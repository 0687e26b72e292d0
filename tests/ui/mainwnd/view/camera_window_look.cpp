#include "tests/ui/mainwnd/view/camera_window_look.h"

#include <QImage>

#include "tests/support/screen_grab.h"

namespace {

char ColourLetter(QRgb c) {
  if (qRed(c) > 150 && qBlue(c) < 100 && qGreen(c) < 100) return 'R';
  if (qBlue(c) > 150 && qRed(c) < 100 && qGreen(c) < 100) return 'B';
  return '?';
}

}  // namespace

std::string ColourLetters(const std::vector<std::uint32_t>& colours) {
  std::string letters;
  for (std::uint32_t c : colours) letters += ColourLetter(qRgb((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
  return letters;
}

std::string QuadrantColours(const RECT& window) {
  const QImage shot = GrabScreen(window);
  if (shot.isNull()) return "none";
  const int w = shot.width(), h = shot.height();
  // Below the tool bar's band, well inside each quadrant.
  const QPoint points[] = {{w / 4, h / 2 - h / 8}, {3 * w / 4, h / 2 - h / 8}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}};
  std::string letters;
  for (const QPoint& p : points) letters += ColourLetter(shot.pixel(p));
  return letters;
}

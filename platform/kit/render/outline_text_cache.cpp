#include "platform/kit/render/outline_text_cache.h"

#include <QTransform>

#include <cmath>
#include <cstddef>
#include <list>
#include <utility>

namespace SOUI {
namespace {

// The toolkit keeps glyphs of a smaller pixel size as images and draws larger ones as outlines.
constexpr int kOutlinedPixelSize = 64;
// The pictures kept: a keystroke display's lines as large as the screen, and the few the next
// change brings.
constexpr size_t kKeptBytes = size_t{48} << 20;

struct Picture {
  QString text;
  QString font;
  QRgb color;
  int flags;
  QSize size;
  qreal devicePixelRatio;
  QImage image;

  bool Draws(const QString& t, const QString& f, QRgb c, int fl, const QSize& s, qreal dpr) const {
    return color == c && flags == fl && size == s && devicePixelRatio == dpr && text == t && font == f;
  }
};

QImage Draw(const QString& text, const QFont& font, const QColor& color, int flags, const QSize& size, qreal dpr) {
  QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  if (image.isNull()) return image;  // an empty box shows nothing of the text
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(color);
  painter.drawText(QRect(QPoint(0, 0), size), flags, text);
  return image;
}

}  // namespace

bool DrawsTextAsPicture(const QPainter& painter, const QFont& font) {
  // Only a font sized in pixels looks the same on the picture as on the device: one sized in
  // points is sized by each device's own resolution.
  const QTransform& t = painter.transform();
  return font.pixelSize() >= kOutlinedPixelSize && t.type() <= QTransform::TxTranslate &&
         t.dx() == std::round(t.dx()) && t.dy() == std::round(t.dy()) &&
         painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

const QImage& OutlineTextPicture(const QString& text, const QFont& font, const QColor& color, int flags,
                                 const QSize& size, qreal devicePixelRatio) {
  thread_local std::list<Picture> kept;  // most recently used first
  const QString fontKey = font.key();
  const QRgb rgba = color.rgba();
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    if (!it->Draws(text, fontKey, rgba, flags, size, devicePixelRatio)) continue;
    kept.splice(kept.begin(), kept, it);
    return kept.front().image;
  }
  kept.push_front(Picture{text, fontKey, rgba, flags, size, devicePixelRatio,
                          Draw(text, font, color, flags, size, devicePixelRatio)});
  size_t bytes = 0;
  for (auto it = kept.begin(); it != kept.end();) {
    bytes += static_cast<size_t>(it->image.sizeInBytes());
    // The newest stays whatever its size: the caller draws it.
    if (it != kept.begin() && bytes > kKeptBytes) it = kept.erase(it);
    else ++it;
  }
  return kept.front().image;
}

}  // namespace SOUI

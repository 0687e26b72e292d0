#include "platform/capture/text_raster.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstring>

#include "platform/capture/capture_keys.h"
#include "platform/fonts/font_faces.h"

namespace {

constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 1000;
constexpr int kMaxOutline = 50;
constexpr int kMaxPictureSide = 8192;

QColor FromColorRef(std::uint32_t c, int alpha) { return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff, alpha); }

QFont FontOf(const TextLook& look) {
  // A face cut to a font record's length would otherwise fall back to some other font.
  QFont font(QString::fromStdWString(ResolveStoredFace(QString::fromStdString(look.face).toStdWString())));
  if (!look.style.empty()) font.setStyleName(QString::fromStdString(look.style));
  font.setPixelSize(std::clamp(look.size, kMinPixelSize, kMaxPixelSize));
  font.setBold(look.flags & kFontFlagBold);
  font.setItalic(look.flags & kFontFlagItalic);
  font.setUnderline(look.flags & kFontFlagUnderline);
  font.setStrikeOut(look.flags & kFontFlagStrikeOut);
  return font;
}

}  // namespace

TextPicture RasterizeText(const TextLook& look) {
  if (!QGuiApplication::instance()) return {};  // fonts need the application object
  const QFont font = FontOf(look);
  const QString text = QString::fromUtf8(look.text.data(), static_cast<int>(look.text.size()));
  const int wrap = std::clamp(look.wrapWidth, 0, kMaxPictureSide);
  const int textFlags = Qt::AlignLeft | Qt::AlignTop | (wrap > 0 ? Qt::TextWordWrap : 0);
  const QFontMetrics metrics(font);
  const QRect bounds = metrics.boundingRect(QRect(0, 0, wrap > 0 ? wrap : kMaxPictureSide, kMaxPictureSide), textFlags, text);
  const int margin = look.outline ? std::clamp(look.outlineSize, 0, kMaxOutline) : 0;
  TextPicture picture;
  picture.width = std::min(kMaxPictureSide, std::max(1, (wrap > 0 ? wrap : bounds.width()) + 2 * margin));
  picture.height = std::min(kMaxPictureSide, std::max(1, bounds.height() + 2 * margin));
  QImage image(picture.width, picture.height, QImage::Format_ARGB32);
  const int bkAlpha = static_cast<int>(look.bkColor >> 24);
  image.fill(bkAlpha ? FromColorRef(look.bkColor, bkAlpha) : QColor(Qt::transparent));
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    const QRect area(margin, margin, picture.width - 2 * margin, picture.height - 2 * margin);
    if (margin > 0) {
      painter.setPen(FromColorRef(look.outlineColor, 255));
      for (int dy = -margin; dy <= margin; ++dy)
        for (int dx = -margin; dx <= margin; ++dx)
          if (dx * dx + dy * dy <= margin * margin) painter.drawText(area.translated(dx, dy), textFlags, text);
    }
    painter.setPen(FromColorRef(look.color, 255));
    painter.drawText(area, textFlags, text);
  }
  // Format_ARGB32 is B, G, R, A in memory on this little-endian machine.
  picture.bgra.resize(static_cast<size_t>(picture.width) * picture.height * 4);
  for (int y = 0; y < picture.height; ++y)
    std::memcpy(picture.bgra.data() + static_cast<size_t>(y) * picture.width * 4, image.constScanLine(y),
                static_cast<size_t>(picture.width) * 4);
  return picture;
}

#pragma once
// Icon files made in a test: one square picture of a solid colour per size, each stored as PNG
// inside the icon file, as icon editors write large pictures.
#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QtEndian>

#include <utility>
#include <vector>

namespace kit_test {

inline QByteArray MakeIcoFile(const std::vector<std::pair<int, QColor>>& pictures) {
  std::vector<QByteArray> pngs;
  for (const auto& [size, colour] : pictures) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    pngs.push_back(png);
  }
  QByteArray ico;
  auto u16 = [&](quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    ico.append(b, 2);
  };
  auto u32 = [&](quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    ico.append(b, 4);
  };
  u16(0);  // reserved
  u16(1);  // an icon, not a cursor
  u16(static_cast<quint16>(pictures.size()));
  quint32 offset = 6 + 16 * static_cast<quint32>(pictures.size());
  for (size_t i = 0; i < pictures.size(); ++i) {
    const int size = pictures[i].first;
    ico.append(static_cast<char>(size >= 256 ? 0 : size));
    ico.append(static_cast<char>(size >= 256 ? 0 : size));
    ico.append('\0');  // no palette
    ico.append('\0');
    u16(1);   // planes
    u16(32);  // bits per pixel
    u32(static_cast<quint32>(pngs[i].size()));
    u32(offset);
    offset += static_cast<quint32>(pngs[i].size());
  }
  for (const QByteArray& png : pngs) ico.append(png);
  return ico;
}

}  // namespace kit_test

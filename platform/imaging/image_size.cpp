#include "platform/imaging/image_size.h"

#include <QImageReader>
#include <QString>

std::optional<std::pair<int, int>> ReadImageSize(const std::wstring& path) {
  QImageReader reader(QString::fromStdWString(path));
  reader.setDecideFormatFromContent(true);
  if (!reader.canRead()) return std::nullopt;
  const QSize size = reader.size();
  if (!size.isValid()) return std::nullopt;
  return std::make_pair(size.width(), size.height());
}

#include "platform/kit/icon/icon_handle.h"

#include <QImage>

#include <vector>

#include "platform/kit/icon/icon_resource.h"

namespace SOUI {

HICON LoadIconHandle(const std::wstring& name, int size) {
  CAutoRefPtr<IBitmap> bitmap = LoadIconResource(name, size);
  if (!bitmap) return nullptr;
  const QImage image = bitmap->Image().convertToFormat(QImage::Format_ARGB32);
  std::vector<DWORD> pixels(static_cast<size_t>(image.width()) * image.height());
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) pixels[static_cast<size_t>(y) * image.width() + x] = image.pixel(x, y);
  return CreateIconFromArgb(image.width(), image.height(), pixels.data());
}

}  // namespace SOUI

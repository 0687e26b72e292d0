#include "platform/kit/icon/icon_resource.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <vector>

#include "platform/kit/res/SResProviderMgr.h"

namespace SOUI {
namespace {

std::vector<QImage> DecodeAll(QByteArray data) {
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  std::vector<QImage> images;
  const int count = std::max(1, reader.imageCount());
  for (int i = 0; i < count; ++i) {
    if (i > 0 && !reader.jumpToImage(i)) break;
    QImage image = reader.read();
    if (!image.isNull()) images.push_back(std::move(image));
  }
  return images;
}

const QImage& ClosestNotSmaller(const std::vector<QImage>& images, int size) {
  const QImage* best = nullptr;
  const QImage* largest = &images.front();
  for (const QImage& image : images) {
    const int side = std::min(image.width(), image.height());
    if (side > std::min(largest->width(), largest->height())) largest = &image;
    if (side >= size && (!best || side < std::min(best->width(), best->height()))) best = &image;
  }
  return best ? *best : *largest;
}

}  // namespace

CAutoRefPtr<IBitmap> LoadIconResource(const std::wstring& name, int size) {
  SResProviderMgr* res = SResProviderMgr::Current();
  if (!res) return {};
  const std::vector<QImage> images = DecodeAll(res->GetRawBuffer(kIconResType, name));
  if (images.empty()) return {};
  if (size <= 0) return AdoptRef(new IBitmap(images.front()));
  const QImage& source = ClosestNotSmaller(images, size);
  if (source.width() == size && source.height() == size) return AdoptRef(new IBitmap(source));
  return AdoptRef(new IBitmap(source.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

}  // namespace SOUI

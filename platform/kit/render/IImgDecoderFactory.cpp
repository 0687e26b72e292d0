#include "platform/kit/render/IImgDecoderFactory.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace SOUI {

CAutoRefPtr<IBitmap> IImgDecoderFactory::DecodeImage(const QByteArray& data) const {
  QBuffer buffer;
  buffer.setData(data);
  QImageReader reader(&buffer);
  QImage image = reader.read();
  if (image.isNull()) return {};
  return AdoptRef(new IBitmap(std::move(image)));
}

}  // namespace SOUI

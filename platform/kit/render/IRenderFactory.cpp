#include "platform/kit/render/IRenderFactory.h"

#include <QFile>

#include <cstring>

namespace SOUI {
namespace {
IRenderFactory* g_current = nullptr;
}

IRenderFactory* IRenderFactory::Current() {
  static IRenderFactory fallback;
  return g_current ? g_current : &fallback;
}

IRenderFactory::IRenderFactory() : decoder_(AdoptRef(new IImgDecoderFactory)) {}

void IRenderFactory::SetCurrent(IRenderFactory* factory) { g_current = factory; }

CAutoRefPtr<IBitmap> IRenderFactory::CreateBitmap(int width, int height, const void* pixels) {
  if (width <= 0 || height <= 0) return {};
  QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
  if (img.isNull()) return {};  // too large to allocate
  if (pixels) {
    for (int y = 0; y < height; ++y)
      std::memcpy(img.scanLine(y), static_cast<const uchar*>(pixels) + static_cast<size_t>(y) * width * 4,
                  static_cast<size_t>(width) * 4);
  } else {
    img.fill(Qt::transparent);
  }
  return AdoptRef(new IBitmap(std::move(img)));
}

CAutoRefPtr<IBitmap> IRenderFactory::LoadBitmap(const QByteArray& data) {
  return decoder_ ? decoder_->DecodeImage(data) : CAutoRefPtr<IBitmap>{};
}

CAutoRefPtr<IFont> IRenderFactory::CreateFont(const FontDesc& desc, int scale) {
  return AdoptRef(new IFont(desc, scale));
}

CAutoRefPtr<IBitmap> IRenderFactory::LoadBitmapFromFile(const std::wstring& path) {
  QFile file(QString::fromStdWString(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return LoadBitmap(file.readAll());
}

std::unique_ptr<IRenderTarget> IRenderFactory::CreateRenderTarget(int width, int height) {
  return std::make_unique<IRenderTarget>(width, height);
}

std::unique_ptr<IRenderTarget> IRenderFactory::CreateRenderTarget(CAutoRefPtr<IBitmap> bitmap) {
  if (!bitmap || bitmap->Image().isNull()) return nullptr;
  return std::make_unique<IRenderTarget>(std::move(bitmap));
}

CAutoRefPtr<IRegion> IRenderFactory::CreateRegion() { return AdoptRef(new IRegion); }

CAutoRefPtr<IPath> IRenderFactory::CreatePath() { return AdoptRef(new IPath); }

}  // namespace SOUI

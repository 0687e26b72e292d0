#include "foundation/screen/bitmap_convert.h"

#include <cstring>

namespace {
constexpr int kBytesPerPixel = 4;
}

GpBitmap* BitmapFromMemory(const void* bytes, std::size_t length) {
  IStream* stream = nullptr;
  if (CreateStreamOnHGlobal(nullptr, TRUE, &stream) != 0 || !stream) return nullptr;
  GpBitmap* bitmap = nullptr;
  DWORD written = 0;
  if (stream->Write(bytes, static_cast<DWORD>(length), &written) != 0 ||
      GdipCreateBitmapFromStream(stream, &bitmap) != Gdiplus::Ok)
    bitmap = nullptr;
  stream->Release();
  return bitmap;
}

GpBitmap* BitmapFromPixels(int width, const void* bytes, int height) {
  GpBitmap* bitmap = nullptr;
  if (!bytes || GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppPARGB, nullptr, &bitmap) != Gdiplus::Ok)
    return nullptr;
  GpRect all{0, 0, width, height};
  BitmapData data{};
  if (GdipBitmapLockBits(bitmap, &all, ImageLockModeWrite, PixelFormat32bppPARGB, &data) != Gdiplus::Ok) {
    GdipDisposeImage(bitmap);
    return nullptr;
  }
  const auto* source = static_cast<const BYTE*>(bytes);
  for (int row = 0; row < height; ++row)
    std::memcpy(static_cast<BYTE*>(data.Scan0) + static_cast<std::ptrdiff_t>(row) * data.Stride,
                source + static_cast<std::ptrdiff_t>(row) * width * kBytesPerPixel,
                static_cast<std::size_t>(width) * kBytesPerPixel);
  if (GdipBitmapUnlockBits(bitmap, &data) != Gdiplus::Ok) {
    GdipDisposeImage(bitmap);
    return nullptr;
  }
  return bitmap;
}

GpBitmap* CropImageToEllipse(GpImage* image) {
  if (!image) return nullptr;
  UINT width = 0, height = 0;
  GdipGetImageWidth(image, &width);
  GdipGetImageHeight(image, &height);
  GpBitmap* round = nullptr;
  if (GdipCreateBitmapFromScan0(static_cast<INT>(width), static_cast<INT>(height), 0, PixelFormat32bppARGB, nullptr,
                                &round) != Gdiplus::Ok)
    return nullptr;
  GpGraphics* graphics = nullptr;
  GpTexture* texture = nullptr;
  if (GdipGetImageGraphicsContext(round, &graphics) == Gdiplus::Ok &&
      GdipCreateTexture(image, WrapModeClamp, &texture) == Gdiplus::Ok) {
    // The new bitmap has the image's own size, so the texture needs no scaling.
    GdipSetSmoothingMode(graphics, SmoothingModeAntiAlias);
    GdipFillEllipseI(graphics, texture, 0, 0, static_cast<INT>(width), static_cast<INT>(height));
  }
  if (texture) GdipDeleteBrush(texture);
  if (graphics) GdipDeleteGraphics(graphics);
  return round;
}

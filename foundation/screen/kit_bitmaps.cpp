#include "foundation/screen/kit_bitmaps.h"

#include <cstring>
#include <vector>

#include "foundation/screen/bitmap_convert.h"

namespace {
constexpr int kBytesPerKitPixel = 4;
}

GpBitmap* CreateGdipBitmapFromSoui(SOUI::IBitmap* bitmap) {
  if (!bitmap) return nullptr;
  const SOUI::CAutoRefPtr<SOUI::IBitmap> held = SOUI::AdoptRef(bitmap);
  const QImage pixels = bitmap->Image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  GpBitmap* out = nullptr;
  if (GdipCreateBitmapFromScan0(pixels.width(), pixels.height(), 0, PixelFormat32bppARGB, nullptr, &out) !=
      Gdiplus::Ok)
    return nullptr;
  // The kit's pixels are premultiplied: they are written as such, and the bitmap keeps them
  // unmultiplied, so translucent pixels keep their colour.
  BitmapData data{};
  if (GdipBitmapLockBits(out, nullptr, ImageLockModeWrite, PixelFormat32bppPARGB, &data) != Gdiplus::Ok) {
    GdipDisposeImage(out);
    return nullptr;
  }
  for (int row = 0; row < pixels.height(); ++row)
    std::memcpy(static_cast<BYTE*>(data.Scan0) + static_cast<std::ptrdiff_t>(row) * data.Stride,
                pixels.constScanLine(row), static_cast<std::size_t>(pixels.width()) * kBytesPerKitPixel);
  if (GdipBitmapUnlockBits(out, &data) != Gdiplus::Ok) {
    GdipDisposeImage(out);
    return nullptr;
  }
  return out;
}

SOUI::CAutoRefPtr<SOUI::IBitmap> CreateSouiBitmapFromGdip(GpBitmap* bitmap) {
  if (!bitmap) return {};
  BitmapData data{};
  if (GdipBitmapLockBits(bitmap, nullptr, ImageLockModeRead, PixelFormat32bppPARGB, &data) != Gdiplus::Ok) return {};
  std::vector<BYTE> pixels(static_cast<std::size_t>(data.Width) * data.Height * kBytesPerKitPixel);
  for (UINT row = 0; row < data.Height; ++row)
    std::memcpy(pixels.data() + static_cast<std::size_t>(row) * data.Width * kBytesPerKitPixel,
                static_cast<const BYTE*>(data.Scan0) + static_cast<std::ptrdiff_t>(row) * data.Stride,
                static_cast<std::size_t>(data.Width) * kBytesPerKitPixel);
  GdipBitmapUnlockBits(bitmap, &data);
  return SouiBitmapFromPixels(pixels.data(), static_cast<int>(data.Width), static_cast<int>(data.Height));
}

SOUI::CAutoRefPtr<SOUI::IBitmap> SouiBitmapFromMemory(const void* bytes, std::size_t length) {
  GpBitmap* decoded = BitmapFromMemory(bytes, length);
  auto result = CreateSouiBitmapFromGdip(decoded);
  if (decoded) GdipDisposeImage(decoded);
  return result;
}

SOUI::CAutoRefPtr<SOUI::IBitmap> SouiBitmapFromPixels(const void* bytes, int width, int height) {
  return SOUI::IRenderFactory::Current()->CreateBitmap(width, height, bytes);
}

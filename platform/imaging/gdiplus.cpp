#include "platform/imaging/gdiplus.h"

#include <QImageWriter>
#include <QString>

#include <cstring>
#include <vector>

namespace {

constexpr int kBytesPerArgbPixel = 4;
constexpr int kSaveFlags = 0x1 | 0x2;  // an encoder that is built in

struct EncoderEntry {
  const char* writerFormat;
  ImageCodecInfo info;
};

// Our own identifiers of the encoders; only their distinctness matters.
constexpr GUID kBmpEncoder = {0x7e1a5a01, 0x4c3b, 0x4a52, {0x9b, 0x0e, 0x56, 0x45, 0x4c, 0x4d, 0x42, 0x01}};
constexpr GUID kJpegEncoder = {0x7e1a5a01, 0x4c3b, 0x4a52, {0x9b, 0x0e, 0x56, 0x45, 0x4c, 0x4d, 0x42, 0x02}};
constexpr GUID kPngEncoder = {0x7e1a5a01, 0x4c3b, 0x4a52, {0x9b, 0x0e, 0x56, 0x45, 0x4c, 0x4d, 0x42, 0x03}};

const std::vector<EncoderEntry>& Encoders() {
  static const std::vector<EncoderEntry> encoders = [] {
    const EncoderEntry all[] = {
        {"bmp", {kBmpEncoder, kBmpEncoder, L"BMP", nullptr, L"BMP", L"*.BMP;*.DIB;*.RLE", L"image/bmp", kSaveFlags, 1, 0, 0, nullptr, nullptr}},
        {"jpeg", {kJpegEncoder, kJpegEncoder, L"JPEG", nullptr, L"JPEG", L"*.JPG;*.JPEG;*.JPE;*.JFIF", L"image/jpeg", kSaveFlags, 1, 0, 0, nullptr, nullptr}},
        {"png", {kPngEncoder, kPngEncoder, L"PNG", nullptr, L"PNG", L"*.PNG", L"image/png", kSaveFlags, 1, 0, 0, nullptr, nullptr}},
    };
    std::vector<EncoderEntry> available;
    const auto formats = QImageWriter::supportedImageFormats();
    for (const auto& entry : all)
      if (formats.contains(entry.writerFormat)) available.push_back(entry);
    return available;
  }();
  return encoders;
}

bool ToQtFormat(Gdiplus::PixelFormat format, QImage::Format* out) {
  switch (format) {
    case PixelFormat32bppRGB: *out = QImage::Format_RGB32; return true;
    case PixelFormat32bppARGB: *out = QImage::Format_ARGB32; return true;
    case PixelFormat32bppPARGB: *out = QImage::Format_ARGB32_Premultiplied; return true;
    default: return false;
  }
}

Gdiplus::PixelFormat FromQtFormat(QImage::Format format) {
  switch (format) {
    case QImage::Format_RGB32: return PixelFormat32bppRGB;
    case QImage::Format_ARGB32_Premultiplied: return PixelFormat32bppPARGB;
    default: return PixelFormat32bppARGB;
  }
}

// Decoded images arrive in many formats; bitmaps keep one of the three 32-bit ones.
QImage As32Bit(const QImage& image) {
  if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32 ||
      image.format() == QImage::Format_ARGB32_Premultiplied)
    return image;
  return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

GpStatus NewBitmap(QImage image, GpBitmap** bitmap) {
  if (image.isNull()) return Gdiplus::OutOfMemory;
  *bitmap = new GpBitmap(std::move(image));
  return Gdiplus::Ok;
}

}  // namespace

GpStatus GdipCreateBitmapFromScan0(INT width, INT height, INT stride, Gdiplus::PixelFormat format, BYTE* scan0,
                                   GpBitmap** bitmap) {
  QImage::Format qt;
  if (!bitmap || width <= 0 || height <= 0 || !ToQtFormat(format, &qt)) return Gdiplus::InvalidParameter;
  QImage image(width, height, qt);
  if (image.isNull()) return Gdiplus::OutOfMemory;
  if (scan0) {
    for (int row = 0; row < height; ++row)
      std::memcpy(image.scanLine(row), scan0 + static_cast<std::ptrdiff_t>(row) * stride, width * kBytesPerArgbPixel);
  } else {
    image.fill(0);
  }
  return NewBitmap(std::move(image), bitmap);
}

GpStatus GdipCreateBitmapFromHBITMAP(HBITMAP hbm, HPALETTE, GpBitmap** bitmap) {
  DibLayout dib{};
  if (!bitmap || !GetDibLayout(hbm, &dib)) return Gdiplus::InvalidParameter;
  const int rows = dib.height < 0 ? -dib.height : dib.height;
  QImage image(dib.width, rows, QImage::Format_RGB32);
  if (image.isNull()) return Gdiplus::OutOfMemory;
  const int stride = dib.width * kBytesPerArgbPixel;
  for (int row = 0; row < rows; ++row) {
    const int stored = dib.height > 0 ? rows - 1 - row : row;
    std::memcpy(image.scanLine(row), dib.bits + static_cast<std::ptrdiff_t>(stored) * stride, stride);
  }
  return NewBitmap(std::move(image), bitmap);
}

GpStatus GdipCreateBitmapFromStream(IStream* stream, GpBitmap** bitmap) {
  if (!stream || !bitmap) return Gdiplus::InvalidParameter;
  const auto& bytes = stream->Contents();
  QImage image;
  if (!image.loadFromData(bytes.data(), static_cast<int>(bytes.size()))) return Gdiplus::UnknownImageFormat;
  return NewBitmap(As32Bit(image), bitmap);
}

GpStatus GdipCloneBitmapAreaI(INT x, INT y, INT width, INT height, Gdiplus::PixelFormat format, GpBitmap* source,
                              GpBitmap** clone) {
  QImage::Format qt;
  if (!source || !clone || !ToQtFormat(format, &qt) || x < 0 || y < 0 || width <= 0 || height <= 0 ||
      x + width > source->image.width() || y + height > source->image.height())
    return Gdiplus::InvalidParameter;
  return NewBitmap(source->image.copy(x, y, width, height).convertToFormat(qt), clone);
}

GpStatus GdipDisposeImage(GpImage* image) {
  delete image;
  return Gdiplus::Ok;
}

GpStatus GdipGetImageWidth(GpImage* image, UINT* width) {
  if (!image || !width) return Gdiplus::InvalidParameter;
  *width = static_cast<UINT>(image->image.width());
  return Gdiplus::Ok;
}

GpStatus GdipGetImageHeight(GpImage* image, UINT* height) {
  if (!image || !height) return Gdiplus::InvalidParameter;
  *height = static_cast<UINT>(image->image.height());
  return Gdiplus::Ok;
}

GpStatus GdipGetImagePixelFormat(GpImage* image, Gdiplus::PixelFormat* format) {
  if (!image || !format) return Gdiplus::InvalidParameter;
  *format = FromQtFormat(image->image.format());
  return Gdiplus::Ok;
}

GpStatus GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, ARGB* color) {
  if (!bitmap || !color || !bitmap->image.valid(x, y)) return Gdiplus::InvalidParameter;
  *color = bitmap->image.pixel(x, y);  // premultiplied pixels are read back unmultiplied, as GDI+ does
  return Gdiplus::Ok;
}

GpStatus GdipBitmapLockBits(GpBitmap* bitmap, const GpRect* rect, UINT flags, Gdiplus::PixelFormat format,
                            BitmapData* data) {
  QImage::Format qt;
  if (!bitmap || !data || !ToQtFormat(format, &qt)) return Gdiplus::InvalidParameter;
  if (bitmap->lockFlags) return Gdiplus::WrongState;
  const GpRect area = rect ? *rect : GpRect{0, 0, bitmap->image.width(), bitmap->image.height()};
  if (area.X < 0 || area.Y < 0 || area.Width <= 0 || area.Height <= 0 || area.X + area.Width > bitmap->image.width() ||
      area.Y + area.Height > bitmap->image.height())
    return Gdiplus::InvalidParameter;
  bitmap->locked = bitmap->image.copy(area.X, area.Y, area.Width, area.Height).convertToFormat(qt);
  bitmap->lockedRect = area;
  bitmap->lockFlags = flags ? flags : ImageLockModeRead;
  *data = BitmapData{static_cast<UINT>(area.Width), static_cast<UINT>(area.Height),
                     static_cast<INT>(bitmap->locked.bytesPerLine()), format, bitmap->locked.bits(), 0};
  return Gdiplus::Ok;
}

GpStatus GdipBitmapUnlockBits(GpBitmap* bitmap, BitmapData*) {
  if (!bitmap || !bitmap->lockFlags) return Gdiplus::WrongState;
  if (bitmap->lockFlags & ImageLockModeWrite) {
    const QImage back = bitmap->locked.convertToFormat(bitmap->image.format());
    const auto& area = bitmap->lockedRect;
    for (int row = 0; row < area.Height; ++row)
      std::memcpy(bitmap->image.scanLine(area.Y + row) + static_cast<std::ptrdiff_t>(area.X) * kBytesPerArgbPixel,
                  back.constScanLine(row), static_cast<size_t>(area.Width) * kBytesPerArgbPixel);
  }
  bitmap->locked = QImage();
  bitmap->lockFlags = 0;
  return Gdiplus::Ok;
}

GpStatus GdipGetImageEncodersSize(UINT* count, UINT* size) {
  if (!count || !size) return Gdiplus::InvalidParameter;
  *count = static_cast<UINT>(Encoders().size());
  *size = *count * static_cast<UINT>(sizeof(ImageCodecInfo));
  return Gdiplus::Ok;
}

GpStatus GdipGetImageEncoders(UINT count, UINT size, ImageCodecInfo* encoders) {
  const auto& all = Encoders();
  if (!encoders || count != all.size() || size < count * sizeof(ImageCodecInfo)) return Gdiplus::InvalidParameter;
  for (UINT i = 0; i < count; ++i) encoders[i] = all[i].info;
  return Gdiplus::Ok;
}

GpStatus GdipSaveImageToFile(GpImage* image, LPCWSTR fileName, const CLSID* encoder, const EncoderParameters* params) {
  if (!image || !fileName || !encoder) return Gdiplus::InvalidParameter;
  const EncoderEntry* chosen = nullptr;
  for (const auto& entry : Encoders())
    if (IsEqualGUID(entry.info.Clsid, *encoder)) chosen = &entry;
  if (!chosen) return Gdiplus::FileNotFound;
  QImageWriter writer(QString::fromWCharArray(fileName), chosen->writerFormat);
  if (params && IsEqualGUID(chosen->info.Clsid, kJpegEncoder)) {
    for (UINT i = 0; i < params->Count; ++i) {
      const auto& p = params->Parameter[i];
      if (IsEqualGUID(p.Guid, EncoderQuality) && p.Type == EncoderParameterValueTypeLong && p.NumberOfValues >= 1 && p.Value)
        writer.setQuality(static_cast<int>(*static_cast<const LONG*>(p.Value)));
    }
  }
  return writer.write(image->image) ? Gdiplus::Ok : Gdiplus::Win32Error;
}

GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics) {
  if (!image || !graphics || image->image.isNull()) return Gdiplus::InvalidParameter;
  *graphics = new GpGraphics(&image->image);
  return Gdiplus::Ok;
}

GpStatus GdipDeleteGraphics(GpGraphics* graphics) {
  delete graphics;
  return Gdiplus::Ok;
}

GpStatus GdipSetSmoothingMode(GpGraphics* graphics, int mode) {
  if (!graphics) return Gdiplus::InvalidParameter;
  graphics->painter.setRenderHint(QPainter::Antialiasing, mode == SmoothingModeAntiAlias);
  return Gdiplus::Ok;
}

GpStatus GdipCreateTexture(GpImage* image, int, GpTexture** texture) {
  if (!image || !texture) return Gdiplus::InvalidParameter;
  *texture = new GpTexture;
  (*texture)->brush = QBrush(image->image);
  return Gdiplus::Ok;
}

GpStatus GdipFillEllipseI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height) {
  if (!graphics || !brush) return Gdiplus::InvalidParameter;
  graphics->painter.setPen(Qt::NoPen);
  graphics->painter.setBrush(brush->brush);
  graphics->painter.drawEllipse(x, y, width, height);
  return Gdiplus::Ok;
}

GpStatus GdipDeleteBrush(GpBrush* brush) {
  delete brush;
  return Gdiplus::Ok;
}

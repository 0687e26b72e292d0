#pragma once
// The GDI+ subset the program uses, with its flat-API names, over Qt's QImage: bitmaps in 32-bit
// formats, pixel access by locking, image encoders chosen by exact MIME type (with the JPEG
// quality), bitmaps from encoded bytes, and texture-filled ellipses.
// Threading: a bitmap (and a graphics or brush made from it) belongs to one thread at a time;
// the functions may run on any thread.
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <iterator>

#include "platform/imaging/gdi.h"
#include "platform/imaging/stream.h"
#include "platform/win32/folders/shell_folders.h"  // GUID

namespace Gdiplus {
enum Status {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  WrongState = 8,
  Win32Error = 7,
  FileNotFound = 10,
  UnknownImageFormat = 13,
};
using PixelFormat = INT;
}  // namespace Gdiplus

using GpStatus = Gdiplus::Status;
using ARGB = DWORD;

inline constexpr Gdiplus::PixelFormat PixelFormat32bppRGB = 0x00022009;
inline constexpr Gdiplus::PixelFormat PixelFormat32bppARGB = 0x0026200A;
inline constexpr Gdiplus::PixelFormat PixelFormat32bppPARGB = 0x000E200B;

inline constexpr UINT ImageLockModeRead = 1;
inline constexpr UINT ImageLockModeWrite = 2;

inline constexpr int WrapModeClamp = 4;
inline constexpr int SmoothingModeAntiAlias = 4;

struct GpRect {
  INT X;
  INT Y;
  INT Width;
  INT Height;
};

// Rows top first; Stride bytes apart.
struct BitmapData {
  UINT Width;
  UINT Height;
  INT Stride;
  Gdiplus::PixelFormat PixelFormat;
  void* Scan0;
  UINT_PTR Reserved;
};

using CLSID = GUID;

inline bool IsEqualGUID(const GUID& a, const GUID& b) {
  return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
         std::equal(std::begin(a.Data4), std::end(a.Data4), std::begin(b.Data4));
}

struct ImageCodecInfo {
  CLSID Clsid;
  GUID FormatID;
  LPCWSTR CodecName;
  LPCWSTR DllName;
  LPCWSTR FormatDescription;
  LPCWSTR FilenameExtension;
  LPCWSTR MimeType;
  DWORD Flags;
  DWORD Version;
  DWORD SigCount;
  DWORD SigSize;
  const BYTE* SigPattern;
  const BYTE* SigMask;
};

inline constexpr GUID EncoderQuality = {0x1d5be4b5, 0xfa4a, 0x452d, {0x9c, 0xdd, 0x5d, 0xb3, 0x51, 0x05, 0xe7, 0xeb}};
inline constexpr DWORD EncoderParameterValueTypeLong = 4;

struct EncoderParameter {
  GUID Guid;
  DWORD NumberOfValues;
  DWORD Type;
  void* Value;
};

struct EncoderParameters {
  UINT Count;
  EncoderParameter Parameter[1];
};

class GpImage {
 public:
  explicit GpImage(QImage image) : image(std::move(image)) {}
  virtual ~GpImage() = default;
  QImage image;
  QImage locked;  // the buffer handed out by a lock in another pixel format
  GpRect lockedRect{};
  UINT lockFlags = 0;
};
class GpBitmap : public GpImage {
 public:
  using GpImage::GpImage;
};

class GpBrush {
 public:
  virtual ~GpBrush() = default;
  QBrush brush;
};
class GpTexture : public GpBrush {};

class GpGraphics {
 public:
  explicit GpGraphics(QImage* target) : painter(target) {}
  QPainter painter;
};

GpStatus GdipCreateBitmapFromScan0(INT width, INT height, INT stride, Gdiplus::PixelFormat format, BYTE* scan0,
                                   GpBitmap** bitmap);
// A 32-bit DIB section becomes a PixelFormat32bppRGB bitmap.
GpStatus GdipCreateBitmapFromHBITMAP(HBITMAP hbm, HPALETTE palette, GpBitmap** bitmap);
// Decodes the stream's whole content (PNG, JPEG, BMP, GIF …).
GpStatus GdipCreateBitmapFromStream(IStream* stream, GpBitmap** bitmap);
GpStatus GdipCloneBitmapAreaI(INT x, INT y, INT width, INT height, Gdiplus::PixelFormat format, GpBitmap* source,
                              GpBitmap** clone);
GpStatus GdipDisposeImage(GpImage* image);
GpStatus GdipGetImageWidth(GpImage* image, UINT* width);
GpStatus GdipGetImageHeight(GpImage* image, UINT* height);
GpStatus GdipGetImagePixelFormat(GpImage* image, Gdiplus::PixelFormat* format);
GpStatus GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, ARGB* color);
// One lock at a time; a rectangle of null means the whole bitmap.
GpStatus GdipBitmapLockBits(GpBitmap* bitmap, const GpRect* rect, UINT flags, Gdiplus::PixelFormat format,
                            BitmapData* data);
GpStatus GdipBitmapUnlockBits(GpBitmap* bitmap, BitmapData* data);

// The encoders this system can write: image/bmp, image/jpeg and image/png.
GpStatus GdipGetImageEncodersSize(UINT* count, UINT* size);
GpStatus GdipGetImageEncoders(UINT count, UINT size, ImageCodecInfo* encoders);
// EncoderQuality (0-100) applies to JPEG; other parameters are ignored.
GpStatus GdipSaveImageToFile(GpImage* image, LPCWSTR fileName, const CLSID* encoder, const EncoderParameters* params);

GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics);
GpStatus GdipDeleteGraphics(GpGraphics* graphics);
GpStatus GdipSetSmoothingMode(GpGraphics* graphics, int mode);
// Qt repeats textures; a texture that covers what is filled shows no difference to clamping.
GpStatus GdipCreateTexture(GpImage* image, int wrapMode, GpTexture** texture);
GpStatus GdipFillEllipseI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height);
GpStatus GdipDeleteBrush(GpBrush* brush);

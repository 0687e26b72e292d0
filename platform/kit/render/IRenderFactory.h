#pragma once
// Makes the render objects: bitmaps from pixels or encoded images, fonts, regions, paths and
// offscreen targets.
//
// Threading: bitmaps may be made on any thread; the rest on the user-interface thread.
#include <QByteArray>

#include "platform/kit/render/IRenderTarget.h"

namespace SOUI {

class IRenderFactory : public IObjRef {
 public:
  // The factory of the application object, or a process-wide default before one exists.
  static IRenderFactory* Current();
  static void SetCurrent(IRenderFactory* factory);

  // From 32-bit premultiplied BGRA pixels (rows of width × 4 bytes, copied); null pixels give a
  // transparent bitmap.
  CAutoRefPtr<IBitmap> CreateBitmap(int width, int height, const void* pixels = nullptr);
  // From an encoded image (PNG, GIF first frame, JPEG, BMP, ICO); null when it cannot be decoded.
  CAutoRefPtr<IBitmap> LoadBitmap(const QByteArray& data);
  CAutoRefPtr<IFont> CreateFont(const FontDesc& desc, int scale = 100);
  CAutoRefPtr<IRegion> CreateRegion();
  CAutoRefPtr<IPath> CreatePath();
};

}  // namespace SOUI

#pragma once
// Makes the render objects: bitmaps from pixels or encoded images, fonts, regions, paths and
// offscreen targets.
//
// Threading: bitmaps may be made on any thread; the rest on the user-interface thread.
#include <QByteArray>

#include <memory>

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
  // A target over a memory image of its own (1 × 1 when no size is given: for measuring text).
  std::unique_ptr<IRenderTarget> CreateRenderTarget(int width = 0, int height = 0);
  CAutoRefPtr<IRegion> CreateRegion();
  CAutoRefPtr<IPath> CreatePath();
};

}  // namespace SOUI

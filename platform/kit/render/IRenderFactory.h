#pragma once
// Makes the render objects: bitmaps from pixels or encoded images, fonts, regions, paths and
// offscreen targets. Encoded images go through the factory's image decoder: its own until it is
// given another (the program gives it the decoder component).
//
// Threading: bitmaps may be made on any thread; the rest on the user-interface thread.
#include <QByteArray>

#include <memory>

#include "platform/kit/render/IImgDecoderFactory.h"
#include "platform/kit/render/IRenderTarget.h"

namespace SOUI {

class IRenderFactory : public IObjRef {
 public:
  IRenderFactory();

  // The factory of the application object, or a process-wide default before one exists.
  static IRenderFactory* Current();
  static void SetCurrent(IRenderFactory* factory);

  // From 32-bit premultiplied BGRA pixels (rows of width × 4 bytes, copied); null pixels give a
  // transparent bitmap.
  CAutoRefPtr<IBitmap> CreateBitmap(int width, int height, const void* pixels = nullptr);
  // From an encoded image, through the decoder; null when it cannot be decoded or there is no decoder.
  CAutoRefPtr<IBitmap> LoadBitmap(const QByteArray& data);
  // LoadBitmap of a file's content; null when it cannot be read.
  CAutoRefPtr<IBitmap> LoadBitmapFromFile(const std::wstring& path);
  // The factory keeps a reference; null leaves it unable to load encoded images.
  void SetImgDecoderFactory(IImgDecoderFactory* decoder) { decoder_ = decoder; }
  IImgDecoderFactory* GetImgDecoderFactory() const { return decoder_; }
  CAutoRefPtr<IFont> CreateFont(const FontDesc& desc, int scale = 100);
  // A target over a memory image of its own (1 × 1 when no size is given: for measuring text).
  std::unique_ptr<IRenderTarget> CreateRenderTarget(int width = 0, int height = 0);
  // A target over the bitmap's pixels (null for no bitmap).
  std::unique_ptr<IRenderTarget> CreateRenderTarget(CAutoRefPtr<IBitmap> bitmap);
  CAutoRefPtr<IRegion> CreateRegion();
  CAutoRefPtr<IPath> CreatePath();

 private:
  CAutoRefPtr<IImgDecoderFactory> decoder_;
};

}  // namespace SOUI

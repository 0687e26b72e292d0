#pragma once
// The image decoder the render factory reads encoded images (PNG, GIF's first frame, JPEG, BMP,
// ICO) through, over Qt's image readers. The program's start-up hands the render factory the one
// its component holder made; a factory nobody gave one decodes through a decoder of its own.
//
// Threading: any thread.
#include <QByteArray>

#include "platform/kit/render/SRefObj.h"
#include "platform/kit/render/render_objects.h"

namespace SOUI {

class IImgDecoderFactory : public IObjRef {
 public:
  // Null when the data is no image this decoder can read.
  virtual CAutoRefPtr<IBitmap> DecodeImage(const QByteArray& data) const;
};

}  // namespace SOUI

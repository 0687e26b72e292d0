#pragma once
// The image decoder component: encoded images (PNG, GIF's first frame, JPEG, BMP, ICO) to kit
// bitmaps, through Qt's image readers.
//
// Threading: any thread.
#include <QByteArray>

#include "platform/kit/render/SRefObj.h"
#include "platform/kit/render/render_objects.h"

namespace SOUI {

class IImgDecoderFactory : public IObjRef {
 public:
  // Null when the data is no image Qt can read.
  CAutoRefPtr<IBitmap> DecodeImage(const QByteArray& data) const;
};

}  // namespace SOUI

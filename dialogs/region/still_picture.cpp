#include "dialogs/region/still_picture.h"

#include <algorithm>
#include <utility>

#include "foundation/screen/CScreenCapture.h"
#include "foundation/screen/kit_bitmaps.h"

StillPicture TakeStillPicture(const RECT& bounds) {
  CScreenCapture capture;
  capture.Prepare(nullptr, bounds.left, bounds.top, bounds.right, bounds.bottom);
  return StillPicture(capture.Capture(), [](GpBitmap* picture) {
    if (picture) GdipDisposeImage(picture);
  });
}

MagnifierPictureSource StillPictureSource(StillPicture picture, POINT origin) {
  return [picture = std::move(picture), origin](const RECT& rect) -> SOUI::CAutoRefPtr<SOUI::IBitmap> {
    UINT width = 0;
    UINT height = 0;
    if (!picture || GdipGetImageWidth(picture.get(), &width) != Gdiplus::Ok ||
        GdipGetImageHeight(picture.get(), &height) != Gdiplus::Ok)
      return nullptr;
    const int left = std::max<int>(rect.left - origin.x, 0);
    const int top = std::max<int>(rect.top - origin.y, 0);
    const int right = std::min<int>(rect.right - origin.x, static_cast<int>(width));
    const int bottom = std::min<int>(rect.bottom - origin.y, static_cast<int>(height));
    GpBitmap* part = nullptr;
    if (right <= left || bottom <= top ||
        GdipCloneBitmapAreaI(left, top, right - left, bottom - top, PixelFormat32bppARGB, picture.get(), &part) !=
            Gdiplus::Ok)
      return nullptr;
    SOUI::CAutoRefPtr<SOUI::IBitmap> bitmap = CreateSouiBitmapFromGdip(part);
    GdipDisposeImage(part);
    return bitmap;
  };
}

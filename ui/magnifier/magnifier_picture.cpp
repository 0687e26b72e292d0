#include "ui/magnifier/magnifier_picture.h"

#include "foundation/globals/screen_grabber.h"
#include "foundation/screen/kit_bitmaps.h"

SOUI::CAutoRefPtr<SOUI::IBitmap> GrabScreenPicture(const RECT& rect) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return nullptr;
  g_wholeScreenCapture.Prepare(nullptr, rect.left, rect.top, rect.right, rect.bottom);
  GpBitmap* picture = g_wholeScreenCapture.Capture();
  SOUI::CAutoRefPtr<SOUI::IBitmap> bitmap = CreateSouiBitmapFromGdip(picture);
  if (picture) GdipDisposeImage(picture);
  return bitmap;
}

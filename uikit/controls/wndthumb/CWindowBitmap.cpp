#include "uikit/controls/wndthumb/CWindowBitmap.h"

#include "foundation/screen/kit_bitmaps.h"
#include "platform/kit/render/IRenderFactory.h"
#include "uikit/controls/wndthumb/picture_fit.h"

namespace SOUI {

void CWindowBitmap::SetBitmap(GpBitmap*& bitmap, int left, int top, int right, int bottom) {
  if (!bitmap) return;
  std::lock_guard lock(mutex_);
  picture_ = CreateSouiBitmapFromGdip(bitmap);
  GdipDisposeImage(bitmap);
  bitmap = nullptr;
  rect_ = CRect(left, top, right, bottom);
}

void CWindowBitmap::SetFrame(const IWindowFrame* frame, const RECT& rect) {
  if (!frame) return;
  std::lock_guard lock(mutex_);
  picture_ = IRenderFactory::Current()->CreateBitmap(frame->GetWidth(), frame->GetHeight(), frame->GetPixels());
  rect_ = rect;
}

void CWindowBitmap::Draw(IRenderTarget* rt, const RECT& target) {
  std::lock_guard lock(mutex_);
  if (!picture_) return;
  const CRect fit = FitPicture(picture_->Size(), target);
  if (fit.IsRectEmpty()) return;
  rt->DrawBitmapEx(fit, picture_, CRect(0, 0, picture_->Width(), picture_->Height()),
                   MakeExpandMode(EM_STRETCH, kHigh_FilterLevel), 0xFF);
}

CRect CWindowBitmap::GetRect() const {
  std::lock_guard lock(mutex_);
  return rect_;
}

CSize CWindowBitmap::GetPictureSize() const {
  std::lock_guard lock(mutex_);
  return picture_ ? picture_->Size() : CSize();
}

}  // namespace SOUI

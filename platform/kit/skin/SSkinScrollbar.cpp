#include "platform/kit/skin/SSkinScrollbar.h"

namespace SOUI {

HRESULT SSkinScrollbar::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  if (EqualNoCase(name, L"hasHorz")) {
    hasHorz_ = ParseKitBool(value);
    return S_OK;
  }
  return SSkinImgFrame::SetAttribute(name, value, loading);
}

CSize SSkinScrollbar::GetSkinSize() const {
  if (!image_) return CSize();
  int rows = hasHorz_ ? 2 * PartCount : PartCount;
  return CSize(image_->Width() / 4, image_->Height() / rows);
}

CRect SSkinScrollbar::PartRect(int part, int stateIndex, bool vertical) const {
  CSize cell = GetSkinSize();
  int row = part + ((!vertical && hasHorz_) ? PartCount : 0);
  return CRect(stateIndex * cell.cx, row * cell.cy, (stateIndex + 1) * cell.cx, (row + 1) * cell.cy);
}

void SSkinScrollbar::DrawPart(IRenderTarget* rt, const RECT& rc, int part, int stateIndex, bool vertical, BYTE alpha) {
  if (!image_ || part < 0 || part >= PartCount) return;
  if (stateIndex < 0 || stateIndex > 3) stateIndex = 0;
  CRect src = PartRect(part, stateIndex, vertical);
  BYTE a = static_cast<BYTE>(alpha * alpha_ / 255);
  if (part == PartThumb || part == PartRail) rt->DrawBitmap9Patch(rc, image_, src, margin_, ExpandMode(), a);
  else rt->DrawBitmapEx(rc, image_, src, ExpandMode(), a);
}

void SSkinScrollbar::DrawByIndex(IRenderTarget* rt, const RECT& rc, int index, BYTE alpha) {
  DrawPart(rt, rc, PartRail, index, true, alpha);
}

}  // namespace SOUI

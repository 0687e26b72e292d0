#include "platform/kit/skin/SSkinImgList.h"

#include <cmath>

#include "platform/kit/res/SResProviderMgr.h"

namespace SOUI {

CAutoRefPtr<IBitmap> LoadSkinImage(const std::wstring& src) {
  SResProviderMgr* mgr = SResProviderMgr::Current();
  if (!mgr) return {};
  QByteArray data = mgr->GetRawBufferByAddress(src, L"PNG");
  if (data.isEmpty()) return {};
  return IRenderFactory::Current()->LoadBitmap(data);
}

HRESULT SSkinImgList::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  std::wstring n = ToLowerW(name);
  if (n == L"src") {
    image_ = LoadSkinImage(value);
    return image_ ? S_OK : E_FAIL;
  }
  if (n == L"states") {
    states_ = std::max(1, KitIntOr(value, 1));
    return S_OK;
  }
  if (n == L"vertical") {
    vertical_ = ParseKitBool(value);
    return S_OK;
  }
  if (n == L"tile") {
    tile_ = ParseKitBool(value);
    return S_OK;
  }
  if (n == L"filterlevel") {
    filterLevel_ = KitIntOr(value, 0);
    return S_OK;
  }
  return ISkinObj::SetAttribute(name, value, loading);
}

CSize SSkinImgList::GetSkinSize() const {
  if (!image_) return CSize();
  return vertical_ ? CSize(image_->Width(), image_->Height() / states_) : CSize(image_->Width() / states_, image_->Height());
}

CRect SSkinImgList::SourceRect(int index) const {
  CSize sz = GetSkinSize();
  if (index < 0 || index >= states_) index = 0;
  return vertical_ ? CRect(0, index * sz.cy, sz.cx, (index + 1) * sz.cy)
                   : CRect(index * sz.cx, 0, (index + 1) * sz.cx, sz.cy);
}

UINT SSkinImgList::ExpandMode() const { return MakeExpandMode(tile_ ? EM_TILE : EM_STRETCH, static_cast<UINT>(filterLevel_)); }

void SSkinImgList::DrawByIndex(IRenderTarget* rt, const RECT& rc, int index, BYTE alpha) {
  if (!image_) return;
  rt->DrawBitmapEx(rc, image_, SourceRect(index), ExpandMode(), static_cast<BYTE>(alpha * alpha_ / 255));
}

CAutoRefPtr<ISkinObj> SSkinImgList::Scale(int scale) {
  if (scale == scale_ || !image_) return CAutoRefPtr<ISkinObj>(this);
  SSkinImgList* copy = MakeCopy();
  // The states are cut from the strip by whole frames: a strip scaled as one would leave a
  // fraction of a pixel per frame that adds up along it, and late frames of a long strip (the
  // countdown's 75) would show part of their neighbour.
  const CSize frame = GetSkinSize();
  const int frameWidth = static_cast<int>(std::lround(frame.cx * scale / double(scale_)));
  const int frameHeight = static_cast<int>(std::lround(frame.cy * scale / double(scale_)));
  const QSize size = vertical_ ? QSize(frameWidth, frameHeight * states_) : QSize(frameWidth * states_, frameHeight);
  copy->image_ = AdoptRef(new IBitmap(image_->Image().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
  copy->scale_ = scale;
  return AdoptRef<ISkinObj>(copy);
}

HRESULT SSkinImgFrame::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  std::wstring n = ToLowerW(name);
  if (n == L"margin") {
    std::vector<std::wstring> parts = SplitW(value, L',');
    int v[4];
    if (parts.size() == 2) parts = {parts[0], parts[1], parts[0], parts[1]};
    if (parts.size() != 4) return E_INVALIDARG;
    for (int i = 0; i < 4; ++i)
      if (!ParseKitInt(parts[i], &v[i])) return E_INVALIDARG;
    margin_ = CRect(v[0], v[1], v[2], v[3]);
    return S_OK;
  }
  return SSkinImgList::SetAttribute(name, value, loading);
}

CAutoRefPtr<ISkinObj> SSkinImgFrame::Scale(int scale) {
  CAutoRefPtr<ISkinObj> copy = SSkinImgList::Scale(scale);
  if (copy.get() != this) {
    auto* frame = static_cast<SSkinImgFrame*>(copy.get());
    auto px = [&](LONG v) { return static_cast<LONG>(std::lround(v * scale / double(scale_))); };
    frame->margin_ = CRect(px(margin_.left), px(margin_.top), px(margin_.right), px(margin_.bottom));
  }
  return copy;
}

void SSkinImgFrame::DrawByIndex(IRenderTarget* rt, const RECT& rc, int index, BYTE alpha) {
  if (!image_) return;
  rt->DrawBitmap9Patch(rc, image_, SourceRect(index), margin_, ExpandMode(), static_cast<BYTE>(alpha * alpha_ / 255));
}

}  // namespace SOUI

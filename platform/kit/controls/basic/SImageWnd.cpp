#include "platform/kit/controls/basic/SImageWnd.h"

#include <algorithm>

#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/icon/icon_resource.h"
#include "platform/kit/skin/SSkinImgList.h"

namespace SOUI {

HRESULT SImageWnd::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  std::wstring n = ToLowerW(name);
  if (n == L"iconindex") iconIndex_ = KitIntOr(value, 0);
  else if (n == L"tile") tile_ = ParseKitBool(value);
  else if (n == L"keepaspect") keepAspect_ = ParseKitBool(value);
  else if (n == L"filterlevel") filterLevel_ = std::clamp(KitIntOr(value, 0), 0, static_cast<int>(kHigh_FilterLevel));
  else return SWindow::SetAttribute(name, value, loading);
  if (!loading) Invalidate();
  return S_FALSE;
}

void SImageWnd::SetImage(CAutoRefPtr<IBitmap> image) {
  image_ = std::move(image);
  Invalidate();
}

void SImageWnd::SetIconIndex(int index) {
  iconIndex_ = index;
  Invalidate();
}

CRect SImageWnd::PictureRect(const CRect& rc, CSize size) const {
  if (!keepAspect_ || size.cx <= 0 || size.cy <= 0) return rc;
  // The largest rectangle of the picture's proportions, centred.
  double scale = std::min(static_cast<double>(rc.Width()) / size.cx, static_cast<double>(rc.Height()) / size.cy);
  int w = static_cast<int>(size.cx * scale);
  int h = static_cast<int>(size.cy * scale);
  int x = rc.left + (rc.Width() - w) / 2;
  int y = rc.top + (rc.Height() - h) / 2;
  return CRect(x, y, x + w, y + h);
}

void SImageWnd::OnDrawBackground(IRenderTarget* rt) {
  if (GetStyle().crBkgnd != CR_INVALID) rt->FillSolidRect(GetWindowRect(), GetStyle().crBkgnd);
}

void SImageWnd::OnDrawContent(IRenderTarget* rt) {
  CRect rc = GetClientRect();
  if (image_) {
    CRect src(0, 0, image_->Width(), image_->Height());
    UINT mode = MakeExpandMode(tile_ ? EM_TILE : EM_STRETCH, static_cast<UINT>(filterLevel_));
    rt->DrawBitmapEx(PictureRect(rc, image_->Size()), image_, src, mode);
    return;
  }
  ISkinObj* skin = SWindow::GetSkin();
  if (skin) skin->DrawByIndex(rt, PictureRect(rc, skin->GetSkinSize()), iconIndex_);
}

CSize SImageWnd::GetContentSize(int widthLimit) {
  if (image_) return image_->Size();
  return SWindow::GetContentSize(widthLimit);
}

HRESULT SIconWnd::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  if (ToLowerW(name) != L"src") return SWindow::SetAttribute(name, value, loading);
  icon_ = LoadSkinImage(value);
  // Not a picture: an icon resource at a size ("ICON_LOGO:29"), as layouts give window icons.
  if (!icon_) {
    const auto [type, size] = SplitResName(value);
    icon_ = LoadIconResource(type.empty() ? size : type, type.empty() ? 0 : KitIntOr(size, 0));
  }
  if (!loading) RequestRelayout();
  return icon_ ? S_OK : E_INVALIDARG;
}

void SIconWnd::SetIcon(CAutoRefPtr<IBitmap> icon) {
  icon_ = std::move(icon);
  RequestRelayout();
  Invalidate();
}

void SIconWnd::OnDrawContent(IRenderTarget* rt) {
  if (!icon_) return;
  CRect rc = GetClientRect();
  rt->DrawIconEx(rc.left, rc.top, icon_);
}

CSize SIconWnd::GetContentSize(int) { return icon_ ? icon_->Size() : CSize(); }

void RegisterImageControls(SObjectFactoryMgr* mgr) {
  mgr->TplRegisterFactory<SImageWnd>();
  mgr->TplRegisterFactory<SIconWnd>();
}

}  // namespace SOUI

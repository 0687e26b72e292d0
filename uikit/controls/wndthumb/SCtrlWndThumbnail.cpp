#include "uikit/controls/wndthumb/SCtrlWndThumbnail.h"

#include <utility>

#include "platform/kit/core/SObjectFactoryMgr.h"

namespace SOUI {

void SCtrlWndThumbnail::SetHwnd(HWND hwnd) {
  hwnd_ = hwnd;
  Invalidate();
}

void SCtrlWndThumbnail::SetWindowBitmap(std::shared_ptr<CWindowBitmap> bitmap) {
  bitmap_ = std::move(bitmap);
  Invalidate();
}

void SCtrlWndThumbnail::OnPaint(IRenderTarget* rt) {
  BeforePaint(rt);
  CRect target = GetClientRect();
  target.DeflateRect(GetStyle().GetPadding(GetScale()));
  if (bitmap_) bitmap_->Draw(rt, target);
}

void RegisterWndThumbnail(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<SCtrlWndThumbnail>(); }

}  // namespace SOUI

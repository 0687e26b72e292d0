#include "uikit/controls/wndthumb/SCtrlWndThumbnail.h"

#include <utility>

#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/skin/ISkinObj.h"

namespace SOUI {
namespace {

constexpr int kPressedSkinIndex = 2;

}  // namespace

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
  const CRect client = GetClientRect();
  // The skin is the frame, by state: a chosen tile keeps the pressed look.
  if (ISkinObj* skin = GetSkin()) {
    const int index = IsChecked() ? kPressedSkinIndex : StateToIndex(GetState());
    skin->DrawByIndex(rt, client, index < skin->GetStates() ? index : 0);
  }
  CRect target = client;
  target.DeflateRect(GetStyle().GetPadding(GetScale()));
  // A backdrop inside the frame, so that a white window's picture does not float on white.
  if (GetStyle().crBkgnd != CR_INVALID) rt->FillSolidRect(target, GetStyle().crBkgnd);
  if (bitmap_) bitmap_->Draw(rt, target);
}

void RegisterWndThumbnail(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<SCtrlWndThumbnail>(); }

}  // namespace SOUI

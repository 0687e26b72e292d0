#include "uikit/controls/wndicon/SCtrlWndicon.h"

#include <algorithm>
#include <utility>

#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/render/IRenderFactory.h"

namespace SOUI {

void SCtrlWndicon::SetHwnd(HWND hwnd) {
  // The same window keeps its icon on show until the new read tells otherwise.
  if (hwnd != hwnd_) {
    shown_ = WindowIconImage();
    icon_ = nullptr;
  }
  hwnd_ = hwnd;
  if (hwnd_) {
    StartRead();
  } else {
    reader_.Cancel();
    KillTimer(kWndiconPollTimer);
  }
  Invalidate();
}

void SCtrlWndicon::StartRead() {
  const CRect rc = GetClientRect();
  reader_.Start(hwnd_, std::max(1, std::min(rc.Width(), rc.Height())));
  SetTimer(kWndiconPollTimer, kWndiconPollMs);
}

void SCtrlWndicon::OnPaint(IRenderTarget* rt) {
  BeforePaint(rt);
  const CRect rc = GetClientRect();
  if (icon_) rt->DrawIconEx(rc.left, rc.top, icon_, rc.Width(), rc.Height());
  // A read still on its way is not overtaken, or frequent paints would never see a result.
  if (hwnd_ && !reader_.IsPending()) StartRead();
}

void SCtrlWndicon::OnTimer(UINT_PTR id) {
  if (id != kWndiconPollTimer) return SWindow::OnTimer(id);
  WindowIconImage icon;
  if (!reader_.Take(&icon)) return;
  KillTimer(kWndiconPollTimer);
  if (icon.width == shown_.width && icon.height == shown_.height && icon.pixels == shown_.pixels) return;
  shown_ = std::move(icon);
  icon_ = shown_.empty() ? nullptr : IRenderFactory::Current()->CreateBitmap(shown_.width, shown_.height, shown_.pixels.data());
  Invalidate();
}

void RegisterWndicon(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<SCtrlWndicon>(); }

}  // namespace SOUI

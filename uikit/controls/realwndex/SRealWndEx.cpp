#include "uikit/controls/realwndex/SRealWndEx.h"

#include "platform/kit/core/SObjectFactoryMgr.h"

namespace SOUI {

void SRealWndEx::OnSize(UINT type, CSize size) {
  SRealWnd::OnSize(type, size);
  UpdateRealWndPos();
}

void SRealWndEx::UpdateRealWndPos() {
  if (!hostWnd_) return;
  SNativeWnd* container = SNativeWnd::FromHwnd(GetHostHwnd());
  if (!container) return;
  CRect screen = GetWindowRect();
  container->ClientToScreen(&screen);
  hostWnd_->MoveWindow(screen, TRUE);
  hostWnd_->GetRoot()->Move(CRect(0, 0, screen.Width(), screen.Height()));
}

void RegisterRealWndEx(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<SRealWndEx>(); }

}  // namespace SOUI

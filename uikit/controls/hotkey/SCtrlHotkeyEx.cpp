#include "uikit/controls/hotkey/SCtrlHotkeyEx.h"

#include "platform/kit/core/SObjectFactoryMgr.h"

namespace SOUI {

SCtrlHotkeyEx::SCtrlHotkeyEx() { GetEventSet()->addEvent<SEvtHkStateChanged>(); }

void SCtrlHotkeyEx::OnSetFocus() {
  capturing_ = true;
  SHotKeyCtrl::OnSetFocus();
  SetCheck(true);
  AnnounceCapturing();
}

void SCtrlHotkeyEx::OnKillFocus() {
  capturing_ = false;
  SHotKeyCtrl::OnKillFocus();
  SetCheck(false);
  AnnounceCapturing();
}

void SCtrlHotkeyEx::OnLButtonUp(UINT flags, CPoint pt) {
  SWindow::OnLButtonUp(flags, pt);
  if (GetWindowRect().PtInRect(pt)) {
    SetFocus();
    return;
  }
  KillFocus();
  ReleaseCapture();
}

void SCtrlHotkeyEx::AnnounceCapturing() {
  SEvtHkStateChanged evt(this);
  evt.capturing = capturing_;
  FireEvent(evt);
}

void RegisterHotkeyEx(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<SCtrlHotkeyEx>(); }

}  // namespace SOUI

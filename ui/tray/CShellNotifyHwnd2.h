#pragma once
// The tray icon's hidden message window: it receives the icon's presses (the callback message),
// the menu's commands and the tray's "TaskbarCreated" announcement, offers the presses and
// commands to the owner's message map first, and deletes itself once destroyed (WM_CLOSE).
// Registered with the window registry while it lives.
//
// Threading: user-interface thread only.
#include "platform/kit/host/CSimpleWnd.h"

namespace SOUI {

class SShellNotifyIcon;

class CShellNotifyHwnd2 : public CSimpleWnd {
 public:
  CShellNotifyHwnd2(SNativeWnd* owner, SShellNotifyIcon* icon);

  HWND Create();
  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  void OnFinalMessage(HWND) override;
  // The icon and its owner are going: the window answers nothing more until its WM_CLOSE.
  void Detach();

 private:
  void OnIconPress(LPARAM press);

  SNativeWnd* owner_;
  SShellNotifyIcon* icon_;
  UINT taskbarCreated_;
};

}  // namespace SOUI

#include "ui/tray/CShellNotifyHwnd2.h"

#include "platform/win32/core/messages.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/process/window_functions.h"
#include "platform/win32/shell/tray/registered_messages.h"
#include "ui/tray/SShellNotifyIcon.h"
#include "uikit/registry/CMgrDlgRecall.h"

namespace SOUI {

CShellNotifyHwnd2::CShellNotifyHwnd2(SNativeWnd* owner, SShellNotifyIcon* icon)
    : owner_(owner), icon_(icon), taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")) {}

HWND CShellNotifyHwnd2::Create() {
  HWND hwnd = CSimpleWnd::Create(L"shell_nofity_msg_windows", 0, 0, 0, 0, 0, 0, HWND_MESSAGE);
  if (hwnd) CMgrDlgRecall::Instance()->AddWnd(hwnd);
  return hwnd;
}

BOOL CShellNotifyHwnd2::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                             DWORD msgMapId) {
  if (msg == taskbarCreated_) {
    result = icon_ ? icon_->AddAgain() : FALSE;
    return TRUE;
  }
  switch (msg) {
    case WM_CLOSE:
      CMgrDlgRecall::Instance()->RemoveWnd(m_hWnd);
      DestroyWindow();
      result = 0;
      return TRUE;
    case WM_COMMAND:
    case SShellNotifyIcon::kCallbackMessage:
      if (owner_ && owner_->m_hWnd && owner_->ProcessWindowMessage(owner_->m_hWnd, msg, wParam, lParam, result))
        return TRUE;
      if (msg == SShellNotifyIcon::kCallbackMessage) OnIconPress(lParam);
      result = 0;
      return TRUE;
    default: return CSimpleWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
  }
}

void CShellNotifyHwnd2::OnIconPress(LPARAM press) {
  // Under a modal dialog the program answers nothing but that dialog.
  if (!CMgrDlgRecall::Instance()->IsDlgStackEmpty()) return;
  if (press == WM_LBUTTONDOWN) {
    if (owner_ && IsWindow(owner_->m_hWnd)) {
      owner_->ShowWindow(SW_SHOW);
      SwitchToThisWindow(owner_->m_hWnd, TRUE);
    }
  } else if (press == WM_RBUTTONDOWN) {
    if (icon_) icon_->ShowMenu();
  }
}

void CShellNotifyHwnd2::Detach() {
  owner_ = nullptr;
  icon_ = nullptr;
}

void CShellNotifyHwnd2::OnFinalMessage(HWND) { delete this; }

}  // namespace SOUI

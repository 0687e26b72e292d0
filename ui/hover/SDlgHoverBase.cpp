#include "ui/hover/SDlgHoverBase.h"

#include "platform/kit/core/kit_defs.h"
#include "platform/win32/core/messages.h"
#include "platform/win32/keyboard/virtual_keys.h"

namespace SOUI {

SDlgHoverBase::SDlgHoverBase(const std::wstring& layout) : SDlgBase(layout) { SetUseMaskFlag(false); }

BOOL SDlgHoverBase::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                         DWORD msgMapId) {
  if (msg == WM_INITDIALOG) {
    const BOOL handled = SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
    SetCapture();
    return handled;
  }
  if (msg == WM_LBUTTONUP) {
    const BOOL handled = SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
    OnLButtonUp(lParam);
    return handled;
  }
  return SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

void SDlgHoverBase::OnLButtonUp(LPARAM lParam) {
  POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(&at);
  if (GetWindowRect().PtInRect(at)) {
    if (GetCapture() != m_hWnd) SetCapture();
    return;
  }
  if (SWindow* control = SWindow::GetCapture()) control->ReleaseCapture();
  EndDialog(kClosedOutside);
}

BOOL SDlgHoverBase::OnDialogKey(UINT vk) {
  if (vk != VK_ESCAPE) return SDlgBase::OnDialogKey(vk);
  EndDialog(kClosedOutside);
  return TRUE;
}

void SDlgHoverBase::EndDialog(INT_PTR code) {
  ReleaseCapture();
  SDlgBase::EndDialog(code);
}

}  // namespace SOUI

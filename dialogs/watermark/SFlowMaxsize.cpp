#include "dialogs/watermark/SFlowMaxsize.h"

#include "platform/win32/core/messages.h"
#include "platform/win32/core/windows.h"
#include "resources/uires.h"

namespace SOUI {

SFlowMaxsize::SFlowMaxsize(HWND target) : SDlgBaseWnd(UIRES.LAYOUT.dlg_flow_maxsize), target_(target) {}

void SFlowMaxsize::SetTipText(const std::wstring& text) {
  if (tip_) tip_->SetWindowText(text);
}

std::wstring SFlowMaxsize::GetTipText() const { return tip_ ? tip_->GetWindowText() : std::wstring(); }

CRect SFlowMaxsize::GetTipRect() const { return tip_ ? tip_->GetWindowRect() : CRect(); }

void SFlowMaxsize::CutToTip() {
  if (!tip_) return;
  const CRect tip = tip_->GetWindowRect();
  SetWindowRgn(&tip, TRUE);
}

BOOL SFlowMaxsize::PreTranslateMessage(MSG* msg) {
  // The tip's control gets the mouse first and would keep presses and double clicks to itself.
  switch (msg->message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      if (target_) SendMessageW(target_, msg->message, msg->wParam, msg->lParam);
      return TRUE;
    default: return SDlgBaseWnd::PreTranslateMessage(msg);
  }
}

BOOL SFlowMaxsize::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                        DWORD msgMapId) {
  switch (msg) {
    case WM_INITDIALOG:
      tip_ = FindChildByName(L"wnd_tip");
      break;
    case WM_SIZE: {
      const BOOL handled = SDlgBaseWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
      UpdateLayout();
      CutToTip();
      return handled;
    }
    default:
      break;
  }
  return SDlgBaseWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

}  // namespace SOUI

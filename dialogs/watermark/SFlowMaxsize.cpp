#include "dialogs/watermark/SFlowMaxsize.h"

#include "platform/kit/host/translucency.h"
#include "platform/win32/core/messages.h"
#include "platform/win32/core/windows.h"
#include "resources/uires.h"

namespace SOUI {

namespace {

constexpr wchar_t kOpaqueTipText[] = L"#ffffff";
constexpr wchar_t kClear[] = L"#00000000";

}  // namespace

SFlowMaxsize::SFlowMaxsize(HWND target) : SDlgBaseWnd(UIRES.LAYOUT.dlg_flow_maxsize), target_(target) {}

void SFlowMaxsize::SetTipText(const std::wstring& text) {
  if (tip_) tip_->SetWindowText(text);
  if (shade_) shade_->SetWindowText(text);
}

std::wstring SFlowMaxsize::GetTipText() const { return tip_ ? tip_->GetWindowText() : std::wstring(); }

CRect SFlowMaxsize::GetTipRect() const { return tip_ ? tip_->GetWindowRect() : CRect(); }

void SFlowMaxsize::DrawTextAlone() {
  tip_->SetAttribute(L"colorText", kOpaqueTipText);
  tip_->SetAttribute(L"colorBkgnd", kClear);
  if (shade_) shade_->SetVisible(TRUE, TRUE);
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
      shade_ = FindChildByName(L"wnd_tip_shade");
      if (tip_ && !TranslucencyShows()) DrawTextAlone();
      break;
    case WM_SIZE: {
      const BOOL handled = SDlgBaseWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
      UpdateLayout();
      return handled;
    }
    default:
      break;
  }
  return SDlgBaseWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

}  // namespace SOUI

#include "uikit/controls/sliderex/SDlgTipSlider.h"

#include "platform/win32/core/messages.h"
#include "platform/win32/process/window_functions.h"
#include "resources/uires.h"

using SOUI::CRect;

SDlgTipSlider::SDlgTipSlider() : SDlgBase(UIRES.LAYOUT.dlg_tip_slider) {}

HWND SDlgTipSlider::CreateHidden() {
  HWND hwnd = Create(nullptr, 0, 0, 0, 0);
  if (!hwnd) return nullptr;
  SendMessage(WM_INITDIALOG);
  ShowWindow(SW_HIDE);
  return hwnd;
}

CRect SDlgTipSlider::PlaceAbove(const CRect& target, const CRect& bubble) {
  const int width = bubble.right - bubble.left;
  const int height = bubble.bottom - bubble.top;
  const int left = (target.left + target.right) / 2 - width / 2;
  return CRect(left, target.top - height, left + width, target.top);
}

bool SDlgTipSlider::ShowTip(const CRect& target, const std::wstring& text, bool show) {
  if (!show) {
    ShowWindow(SW_HIDE);
    return false;
  }
  if (text_) text_->SetWindowText(text);
  // The bubble follows its text's size, so it must be measured before it is placed.
  GetRoot()->RequestRelayout();
  UpdateLayout();
  const CRect at = PlaceAbove(target, GetWindowRect());
  SetWindowPos(HWND_TOPMOST, at.left, at.top, at.Width(), at.Height(), 0);
  ShowWindow(SW_SHOWNOACTIVATE);
  return true;
}

BOOL SDlgTipSlider::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                         DWORD msgMapId) {
  if (msg == WM_INITDIALOG) text_ = FindChildByName(kTipSliderText);
  return SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

#include "uikit/toast/SDlgToast.h"

#include "platform/kit/core/kit_defs.h"
#include "resources/uires.h"
#include "uikit/host/nearest_monitor.h"
#include "uikit/registry/CMgrDlgRecall.h"
#include "uikit/toast/toast_place.h"

using namespace SOUI;

namespace {

constexpr const wchar_t* kToastLines = L"wnd_tip";
constexpr const wchar_t* kToastIcon = L"img_tip";
constexpr const wchar_t* kToastLineXml = L"<edit class=\"toastcls_txt\"/>";
constexpr int kClearGap = 12;  // design pixels between the toast and the window it keeps clear of

}  // namespace

SDlgToast::SDlgToast() : SDlgToastBase(UIRES.LAYOUTGLOBAL.dlg_toast) {}

HWND SDlgToast::Create() {
  HWND hwnd = SDlgToastBase::Create(nullptr, 0, 0, 0, 0);
  if (!hwnd) return nullptr;
  SendMessage(WM_INITDIALOG);
  ShowWindow(SW_HIDE);
  return hwnd;
}

void SDlgToast::Show(const std::wstring& text, const std::wstring& iconSkin) {
  AddLine(text, true);
  iconSkin_ = iconSkin;
  StartShow();
}

void SDlgToast::Show(const std::wstring& line1, const std::wstring& line2, const std::wstring& iconSkin) {
  AddLine(line1, true);
  AddLine(line2, false);
  iconSkin_ = iconSkin;
  StartShow();
}

SDlgToast& SDlgToast::AddLine(const std::wstring& text, bool clear) {
  if (clear) lines_.clear();
  if (!text.empty()) lines_.push_back(text);
  return *this;
}

void SDlgToast::UpdateContent() {
  if (icon_) icon_->SetAttribute(L"skin", iconSkin_);
  if (content_) {
    for (SWindow* wnd : textWnds_) content_->DestroyChild(wnd);
    textWnds_.clear();
    for (const std::wstring& line : lines_) {
      SWindow* wnd = content_->CreateChildren(kToastLineXml);
      if (!wnd) continue;
      wnd->SetWindowText(line);
      textWnds_.push_back(wnd);
    }
  }
  UpdateLayout();
  Place();
}

void SDlgToast::Place() {
  CenterWindow(CMgrDlgRecall::Instance()->GetTopHwnd());
  // One of the program's own windows, perhaps not yet on the screen: its rectangle as the kit has it.
  SOUI::SNativeWnd* other = clearOf_ ? SOUI::SNativeWnd::FromHwnd(clearOf_) : nullptr;
  if (!other) return;
  const RECT clearOf = other->GetWindowRect();
  const CRect toast = GetWindowRect();
  RECT monitor{};
  if (!NearestMonitorRect(clearOf, &monitor)) return;
  const RECT placed = ToastRectClearOf(toast, clearOf, monitor, kClearGap * GetScale() / 100);
  if (placed.top != toast.top)
    SetWindowPos(nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SDlgToast::KeepClearOf(HWND window) {
  clearOf_ = window;
  if (!m_hWnd || !IsWindowVisible()) return;
  Place();
  SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void SDlgToast::StartShow() {
  remaining_ = kToastShowMs;
  step_ = kToastStepMs;
  SetTimer(kToastTimerId, kToastTimerPeriodMs);
  UpdateContent();
  ShowWindow(SW_SHOWNOACTIVATE);
  SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void SDlgToast::OnTimer() {
  remaining_ -= step_;
  if (remaining_ <= 0.0f) {
    ShowWindow(SW_HIDE);
    KillTimer(kToastTimerId);
    remaining_ = kToastShowMs;
  } else if (remaining_ <= kToastFadeMs) {
    auto alpha = static_cast<BYTE>((1.0f - (kToastFadeMs - remaining_) / kToastFadeMs) * kToastOpaque);
    SetLayeredAlpha(alpha);
  }
}

BOOL SDlgToast::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                     DWORD msgMapId) {
  if (msg == WM_INITDIALOG) {
    content_ = FindChildByName(kToastLines);
    icon_ = FindChildByName(kToastIcon);
    UpdateContent();
  } else if (msg == WM_TIMER && wParam == kToastTimerId) {
    OnTimer();
  }
  return SDlgToastBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

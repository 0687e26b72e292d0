#include "uikit/toast/SDlgToast.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/kit/core/kit_defs.h"
#include "platform/kit/host/SHostWnd.h"
#include "platform/win32/core/messages.h"
#include "resources/uires.h"
#include "uikit/host/nearest_monitor.h"
#include "uikit/registry/CMgrDlgRecall.h"
#include "uikit/toast/toast_place.h"

using namespace SOUI;

namespace {

constexpr const wchar_t* kToastLines = L"wnd_tip";
constexpr const wchar_t* kToastIcon = L"img_tip";
constexpr const wchar_t* kToastLineXml = L"<edit class=\"toastcls_txt\"/>";
constexpr int kClearGap = 12;  // design pixels between the toast and the windows it keeps clear of

// A window toasts keep clear of while it shows, or only its child named `part`.
struct Clearance {
  HWND window;
  std::wstring part;
};

// In the order the windows showed.
std::vector<Clearance>& Clearances() {
  static auto* clearances = new std::vector<Clearance>;  // lives as long as the process
  return *clearances;
}

std::vector<SDlgToast*>& LiveToasts() {
  static auto* toasts = new std::vector<SDlgToast*>;  // lives as long as the process
  return *toasts;
}

// The window's screen rectangle and the one to keep clear of in it; false when the window is gone
// or hidden.
bool ClearanceRects(const Clearance& clearance, CRect* window, CRect* keepClear) {
  auto* host = dynamic_cast<SHostWnd*>(SNativeWnd::FromHwnd(clearance.window));
  if (!host || !host->IsWindowVisible()) return false;
  *window = host->GetWindowRect();
  *keepClear = *window;
  if (SWindow* part = clearance.part.empty() ? nullptr : host->FindChildByName(clearance.part)) {
    *keepClear = part->GetWindowRect();
    keepClear->OffsetRect(window->left, window->top);
  }
  return true;
}

}  // namespace

SDlgToast::SDlgToast() : SDlgToastBase(UIRES.LAYOUTGLOBAL.dlg_toast) { LiveToasts().push_back(this); }

SDlgToast::~SDlgToast() { std::erase(LiveToasts(), this); }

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
  std::vector<RECT> clearOf;
  CRect lookedAt, keepClear;
  for (const Clearance& clearance : Clearances())
    if (ClearanceRects(clearance, &lookedAt, &keepClear)) clearOf.push_back(keepClear);
  if (clearOf.empty()) {
    CenterWindow(CMgrDlgRecall::Instance()->GetTopHwnd());
    return;
  }
  // Where the person looks: the window to keep clear of that showed last (the main window under
  // its loading card, a recorded region under its countdown). Placed in one move: a toast showing
  // would otherwise flash across what it keeps clear of.
  const CRect now = GetWindowRect();
  const int left = lookedAt.left + (lookedAt.Width() - now.Width()) / 2;
  const int top = lookedAt.top + (lookedAt.Height() - now.Height()) / 2;
  const RECT centred{left, top, left + now.Width(), top + now.Height()};
  RECT monitor{};
  if (!NearestMonitorRect(centred, &monitor)) return;
  const RECT placed = ToastRectClearOf(centred, clearOf, monitor, kClearGap * GetScale() / 100);
  if (placed.left != now.left || placed.top != now.top)
    SetWindowPos(nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SDlgToast::OnClearanceChanged() {
  if (!m_hWnd || !IsWindowVisible()) return;
  Place();
  SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void SDlgToast::KeepClearWhileShown(HWND window, UINT msg, WPARAM wParam, const std::wstring& part) {
  if (msg != WM_SHOWWINDOW && msg != WM_DESTROY) return;
  std::vector<Clearance>& clearances = Clearances();
  std::erase_if(clearances, [window](const Clearance& c) { return c.window == window; });
  if (msg == WM_SHOWWINDOW && wParam) clearances.push_back({window, part});
  for (SDlgToast* toast : LiveToasts()) toast->OnClearanceChanged();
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

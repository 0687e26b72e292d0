#include "ui/tips/SDlgTipMsg.h"

#include "platform/kit/core/EventArgs.h"
#include "platform/win32/core/messages.h"
#include "platform/win32/process/show_commands.h"
#include "platform/win32/process/window_functions.h"
#include "resources/uires.h"
#include "ui/tips/tip_geometry.h"

namespace SOUI {

SDlgTipMsg::SDlgTipMsg() : SDlgBaseWnd(UIRES.LAYOUT.dlg_tip_message) {}

HWND SDlgTipMsg::CreateHidden() {
  const HWND hwnd = Create(nullptr, 0, 0, 0, 0);
  if (!hwnd) return nullptr;
  SendMessage(WM_INITDIALOG);
  ShowWindow(SW_HIDE);
  return hwnd;
}

BOOL SDlgTipMsg::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                      DWORD msgMapId) {
  if (msg == WM_INITDIALOG) text_ = FindChildByName(L"text_describe");
  return SDlgBaseWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

void SDlgTipMsg::AddTip(SWindow* control, const std::wstring& text) {
  if (!control) return;
  const bool known = tips_.count(control) != 0;
  tips_[control] = text;
  if (known) return;
  SEventSet* events = control->GetEventSet();
  events->subscribeEvent(EventSwndMouseHover::EventID, [this, control](EventArgs*) {
    ShowTipFor(control);
    return false;
  });
  auto hide = [this](EventArgs*) {
    ShowWindow(SW_HIDE);
    return false;
  };
  events->subscribeEvent(EventSwndMouseLeave::EventID, hide);
  events->subscribeEvent(EventCmd::EventID, hide);
}

void SDlgTipMsg::ShowTipFor(SWindow* control) {
  if (!control || !m_hWnd) return;
  const auto tip = tips_.find(control);
  if (text_) text_->SetWindowText(tip == tips_.end() ? std::wstring() : tip->second);
  // The bubble takes the size of its text before it is placed.
  GetRoot()->RequestRelayout();
  UpdateLayout();
  const CRect rc = control->GetWindowRect();
  POINT anchor{(rc.left + rc.right) / 2, rc.top};
  if (SNativeWnd* host = SNativeWnd::FromHwnd(control->GetHostHwnd())) host->ClientToScreen(&anchor);
  const CRect bubble = GetWindowRect();
  const POINT at = HintBubbleTopLeft(anchor, bubble.Height(), GetScale());
  SetWindowPos(HWND_TOPMOST, at.x, at.y, bubble.Width(), bubble.Height(), 0);
  ShowWindow(SW_SHOWNOACTIVATE);
}

}  // namespace SOUI

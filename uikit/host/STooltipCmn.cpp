#include "uikit/host/STooltipCmn.h"

#include <QString>
#include <QWidget>

#include <algorithm>

#include "platform/kit/core/kit_defs.h"
#include "resources/uires.h"
#include "uikit/host/nearest_monitor.h"

namespace SOUI {
namespace {

constexpr const wchar_t* kTooltipText = L"txt_tip";

bool IsZero(const CRect& rc) { return rc.left == 0 && rc.top == 0 && rc.right == 0 && rc.bottom == 0; }

}  // namespace

STooltipCmn::STooltipCmn() : SDlgBaseWnd(UIRES.LAYOUTGLOBAL.dlg_tooltip) { SetOwnTooltip(false); }

BOOL STooltipCmn::PreTranslateMessage(MSG* msg) {
  if (m_hWnd) RelayEvent(msg);
  return FALSE;
}

void STooltipCmn::UpdateTip(const TIPID& id, RECT rc, const std::wstring& text, int) {
  // A shown tip that passes on to the next control (the buttons of a bar lie edge to edge) goes
  // under the cursor there with the mouse move that brought it; a new text of the same control
  // stays in place.
  if (id.dwHi != id_.dwHi || id.dwLow != id_.dwLow) followCursor_ = true;
  id_ = id;
  target_ = rc;
  text_ = text;
  if (IsWindowVisible()) ShowTip();
}

void STooltipCmn::ClearTip() {
  id_ = TIPID();
  HideTip();
}

void STooltipCmn::RelayEvent(const MSG* msg) {
  switch (msg->message) {
    case WM_MOUSEMOVE: {
      CPoint pt(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
      if (IsZero(target_) || target_.Height() == 0 || target_.PtInRect(pt)) {
        if (text_.empty()) return;
        if (IsWindowVisible()) {
          if (!followCursor_) return;
          PlaceUnderCursor(msg->hwnd, pt);
          ShowForVisibleTime();
          return;
        }
        KillTimer(kTooltipDelayTimer);
        SetTimer(kTooltipDelayTimer, delay_);
        PlaceUnderCursor(msg->hwnd, pt);
      } else {
        HideTip();
      }
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      HideTip();
      break;
    default: break;
  }
}

void STooltipCmn::PlaceUnderCursor(HWND hwnd, POINT pt) {
  followCursor_ = false;
  host_ = hwnd;
  if (SNativeWnd* wnd = SNativeWnd::FromHwnd(hwnd)) wnd->ClientToScreen(&pt);
  cursor_ = pt;
  SetWindowPos(nullptr, pt.x, pt.y + kTooltipCursorOffset, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
}

int STooltipCmn::RowAboveTarget() const {
  SNativeWnd* host = SNativeWnd::FromHwnd(host_);
  if (IsZero(target_) || !host) return cursor_.y;
  CPoint top(target_.left, target_.top);
  host->ClientToScreen(&top);
  return std::min<int>(cursor_.y, top.y);
}

void STooltipCmn::ShowTip() {
  if (text_.empty()) return;
  if (textWnd_) textWnd_->SetWindowText(text_);
  UpdateLayout();
  CRect rc = GetWindowRect();
  rc.MoveToXY(cursor_.x, cursor_.y + kTooltipCursorOffset);
  RECT monitor;
  if (NearestMonitorRect(rc, &monitor)) {
    if (rc.right > monitor.right) rc.OffsetRect(monitor.right - rc.right, 0);
    // Pushed up onto the monitor it would come to lie under the pointer (near a monitor's foot, and
    // the sooner the larger the scale): the pointer would be over the tip instead of the control,
    // which takes the tip away. Right above the pointer it would still hide the control it tells
    // about, so it goes right above the control.
    if (rc.bottom > monitor.bottom) rc.OffsetRect(0, RowAboveTarget() - rc.bottom);
    if (rc.top < monitor.top) rc.OffsetRect(0, monitor.top - rc.top);
  }
  SetWindowPos(HWND_TOPMOST, rc.left, rc.top, rc.Width(), rc.Height(),
               SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
  // The window's title stays the tip's own name; the text shown goes into its icon name (a tip is
  // never iconified), where assistive tools and tests of the running program can read it.
  if (QWidget* native = GetNativeWidget()) native->setWindowIconText(QString::fromStdWString(text_));
}

void STooltipCmn::ShowForVisibleTime() {
  ShowTip();
  // Counted afresh for each control: a tip handed on while shown would otherwise go with the
  // time left of the one before, and its text with it, under a pointer still resting on it.
  SetTimer(kTooltipVisibleTimer, visibleTime_);
}

void STooltipCmn::HideTip() {
  ShowWindow(SW_HIDE);
  target_ = CRect();
  text_.clear();
  // The delay timer runs on; with no text it shows nothing.
  KillTimer(kTooltipVisibleTimer);
}

BOOL STooltipCmn::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                       DWORD msgMapId) {
  switch (msg) {
    case WM_CREATE: SetWindowText(kTooltipTitle); break;
    case WM_INITDIALOG: textWnd_ = FindChildByName(kTooltipText); break;
    case WM_TIMER:
      if (wParam == kTooltipDelayTimer) {
        KillTimer(kTooltipDelayTimer);
        ShowForVisibleTime();
      } else if (wParam == kTooltipVisibleTimer) {
        HideTip();
        KillTimer(kTooltipVisibleTimer);
      }
      result = 0;
      return TRUE;
    default: break;
  }
  return SDlgBaseWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

}  // namespace SOUI

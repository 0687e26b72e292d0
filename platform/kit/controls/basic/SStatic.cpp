#include "platform/kit/controls/basic/SStatic.h"

#include <cstdlib>

#include <QCursor>
#include <QGuiApplication>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/host/SHostWnd.h"
#include "platform/win32/core/caption_messages.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/process/pointer_state.h"
#include "platform/win32/process/window_functions.h"

namespace SOUI {

namespace {

CPoint PointerOnScreen() {
  const QPoint at = QCursor::pos();
  return CPoint(at.x(), at.y());
}

}  // namespace

void SCaption::OnLButtonDown(UINT, CPoint pt) {
  pressed_ = true;
  pressedAt_ = pt;
  SNativeWnd* host = SNativeWnd::FromHwnd(GetHostHwnd());
  if (!host) return;
  moveFrom_ = host->GetWindowRect();
  // Where the press was, not where the pointer is by now: a quick drag is already on its way.
  pressedOnScreen_ = CPoint(moveFrom_.left + pt.x, moveFrom_.top + pt.y);
}

void SCaption::OnLButtonUp(UINT, CPoint) {
  pressed_ = false;
  EndOwnMove();
}

void SCaption::OnMouseMove(UINT flags, CPoint pt) {
  if (!pressed_ && !moving_) return;
  // The server's own button state: the release can miss this window (when a window shows or
  // hides under the pointer) and leave the kit's flags saying the button is still held.
  if (!(flags & MK_LBUTTON) || !(GetAsyncKeyState(VK_LBUTTON) & 0x8000)) {
    OnLButtonUp(flags, pt);
    return;
  }
  if (moving_) {
    StepOwnMove();
    return;
  }
  const int distance = QGuiApplication::styleHints()->startDragDistance();
  if (std::abs(pt.x - pressedAt_.x) < distance && std::abs(pt.y - pressedAt_.y) < distance) return;
  pressed_ = false;
  QWidget* top = GetWidget()->window();
  if (!top || !top->windowHandle() || top->isMaximized()) return;
  const auto* host = dynamic_cast<const SHostWnd*>(SNativeWnd::FromHwnd(GetHostHwnd()));
  if (host && host->AnswersMoving()) {
    StartOwnMove();
    return;
  }
  // Refused where no window manager runs: nobody else would move the window.
  if (!top->windowHandle()->startSystemMove()) StartOwnMove();
}

void SCaption::StartOwnMove() {
  moving_ = true;
  SetCapture();
  StepOwnMove();
}

void SCaption::StepOwnMove() {
  SNativeWnd* host = SNativeWnd::FromHwnd(GetHostHwnd());
  if (!host) return;
  const CPoint at = PointerOnScreen();
  CRect rc = moveFrom_;
  rc.OffsetRect(at.x - pressedOnScreen_.x, at.y - pressedOnScreen_.y);
  SendMessageW(host->m_hWnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&rc));
  host->SetWindowPos(nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

void SCaption::EndOwnMove() {
  if (!moving_) return;
  moving_ = false;
  ReleaseCapture();
}

void SCaption::OnLButtonDblClk(UINT flags, CPoint pt) {
  // A double click begins no move: what it shows or hides can take the button's release from
  // this window, and a later move would then still look like a drag.
  OnLButtonUp(flags, pt);
  // As a double click on a title bar, the host decides; by default it maximises or restores.
  if (HWND host = GetHostHwnd()) SendMessageW(host, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
}

void RegisterStaticControls(SObjectFactoryMgr* mgr) {
  mgr->TplRegisterFactory<SStatic>();
  mgr->TplRegisterFactory<SPanel>();
  mgr->TplRegisterFactory<SCaption>();
}

}  // namespace SOUI

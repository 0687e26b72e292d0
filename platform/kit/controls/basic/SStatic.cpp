#include "platform/kit/controls/basic/SStatic.h"

#include <QCursor>
#include <QWidget>
#include <QWindow>

#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/host/SHostWnd.h"
#include "platform/win32/core/caption_messages.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/process/window_functions.h"

namespace SOUI {

void SCaption::OnLButtonDown(UINT, CPoint) {
  QWidget* top = GetWidget()->window();
  if (!top || !top->windowHandle() || top->isMaximized()) return;
  const auto* host = dynamic_cast<const SHostWnd*>(SNativeWnd::FromHwnd(GetHostHwnd()));
  if (host && host->AnswersMoving()) {
    StartOwnMove();
    return;
  }
  top->windowHandle()->startSystemMove();
}

void SCaption::StartOwnMove() {
  SNativeWnd* host = SNativeWnd::FromHwnd(GetHostHwnd());
  if (!host) return;
  const QPoint at = QCursor::pos();
  moveStart_ = CPoint(at.x(), at.y());
  moveFrom_ = host->GetWindowRect();
  moving_ = true;
  SetCapture();
}

void SCaption::OnMouseMove(UINT, CPoint) {
  SNativeWnd* host = moving_ ? SNativeWnd::FromHwnd(GetHostHwnd()) : nullptr;
  if (!host) return;
  const QPoint at = QCursor::pos();
  CRect rc = moveFrom_;
  rc.OffsetRect(at.x() - moveStart_.x, at.y() - moveStart_.y);
  SendMessageW(host->m_hWnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&rc));
  host->SetWindowPos(nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

void SCaption::OnLButtonUp(UINT flags, CPoint pt) {
  if (!moving_) {
    SWindow::OnLButtonUp(flags, pt);
    return;
  }
  moving_ = false;
  ReleaseCapture();
}

void SCaption::OnLButtonDblClk(UINT, CPoint) {
  // As a double click on a title bar, the host decides; by default it maximises or restores.
  if (HWND host = GetHostHwnd()) SendMessageW(host, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
}

void RegisterStaticControls(SObjectFactoryMgr* mgr) {
  mgr->TplRegisterFactory<SStatic>();
  mgr->TplRegisterFactory<SPanel>();
  mgr->TplRegisterFactory<SCaption>();
}

}  // namespace SOUI

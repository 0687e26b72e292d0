#include "platform/kit/controls/basic/SStatic.h"

#include <cstdlib>

#include <QGuiApplication>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/win32/core/caption_messages.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/process/pointer_state.h"

namespace SOUI {

void SCaption::OnLButtonDown(UINT, CPoint pt) {
  pressed_ = true;
  pressedAt_ = pt;
}

void SCaption::OnLButtonUp(UINT, CPoint) {
  pressed_ = false;
}

void SCaption::OnMouseMove(UINT flags, CPoint pt) {
  if (!pressed_) return;
  // The server's own button state: the release can miss this window (when a window shows or
  // hides under the pointer) and leave the kit's flags saying the button is still held.
  if (!(flags & MK_LBUTTON) || !(GetAsyncKeyState(VK_LBUTTON) & 0x8000)) {
    OnLButtonUp(flags, pt);
    return;
  }
  const int distance = QGuiApplication::styleHints()->startDragDistance();
  if (std::abs(pt.x - pressedAt_.x) < distance && std::abs(pt.y - pressedAt_.y) < distance) return;
  OnLButtonUp(flags, pt);
  QWidget* top = GetWidget()->window();
  if (top && top->windowHandle() && !top->isMaximized()) top->windowHandle()->startSystemMove();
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

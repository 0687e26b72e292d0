#include "platform/kit/controls/basic/SStatic.h"

#include <QWidget>
#include <QWindow>

#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/win32/core/caption_messages.h"
#include "platform/win32/core/windows.h"

namespace SOUI {

void SCaption::OnLButtonDown(UINT, CPoint) {
  QWidget* top = GetWidget()->window();
  if (top && top->windowHandle() && !top->isMaximized()) top->windowHandle()->startSystemMove();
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

#include "platform/kit/controls/basic/SStatic.h"

#include <QWidget>
#include <QWindow>

#include "platform/kit/core/SObjectFactoryMgr.h"

namespace SOUI {

void SCaption::OnLButtonDown(UINT, CPoint) {
  QWidget* top = GetWidget()->window();
  if (top && top->windowHandle() && !top->isMaximized()) top->windowHandle()->startSystemMove();
}

void SCaption::OnLButtonDblClk(UINT, CPoint) {
  QWidget* top = GetWidget()->window();
  if (!top) return;
  if (top->isMaximized()) top->showNormal();
  else top->showMaximized();
}

void RegisterStaticControls(SObjectFactoryMgr* mgr) {
  mgr->TplRegisterFactory<SStatic>();
  mgr->TplRegisterFactory<SPanel>();
  mgr->TplRegisterFactory<SCaption>();
}

}  // namespace SOUI

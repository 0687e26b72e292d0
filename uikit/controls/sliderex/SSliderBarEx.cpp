#include "uikit/controls/sliderex/SSliderBarEx.h"

#include <string>

#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/host/SNativeWnd.h"

namespace SOUI {

SSliderBarEx::SSliderBarEx() { tip_.CreateHidden(); }

SSliderBarEx::~SSliderBarEx() { tip_.DestroyWindow(); }

BOOL SSliderBarEx::ProcessSwndMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  const BOOL handled = SSliderBar::ProcessSwndMessage(msg, wParam, lParam, result);
  switch (msg) {
    case WM_MOUSEMOVE: ShowValueTip(); break;
    case WM_LBUTTONUP:
      if (!GetWindowRect().PtInRect(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))) tip_.ShowWindow(SW_HIDE);
      break;
    case WM_MOUSELEAVE: tip_.ShowWindow(SW_HIDE); break;
    default: break;
  }
  return handled;
}

void SSliderBarEx::ShowValueTip() {
  SNativeWnd* host = SNativeWnd::FromHwnd(GetHostHwnd());
  if (!host) return;
  CRect thumb = GetPartRect(SC_THUMB);
  host->ClientToScreen(&thumb);
  tip_.ShowTip(thumb, std::to_wstring(GetValue()), true);
}

void RegisterSliderBarEx(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<SSliderBarEx>(); }

}  // namespace SOUI

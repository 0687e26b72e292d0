#include "uikit/controls/combobox/SDropDownWndEx_ComboBox.h"

#include "uikit/host/SMgrTooltip.h"

namespace SOUI {

SDropDownWndEx_ComboBox::~SDropDownWndEx_ComboBox() {
  if (m_hWnd) DestroyWindow();
}

BOOL SDropDownWndEx_ComboBox::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                                   DWORD msgMapId) {
  BOOL createHandled = FALSE;
  if (RunTooltipSteps<SDropDownWnd>(*this, hwnd, msg, wParam, lParam, result, msgMapId, createHandled)) {
    return createHandled;
  }
  return SDropDownWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

}  // namespace SOUI

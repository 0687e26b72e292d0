#include "uikit/controls/combobox/SDropDownWndEx_ComboBox.h"

#include "uikit/host/SMgrTooltip.h"

namespace SOUI {

SDropDownWndEx_ComboBox::~SDropDownWndEx_ComboBox() {
  if (m_hWnd) DestroyWindow();
}

BOOL SDropDownWndEx_ComboBox::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                                   DWORD msgMapId) {
  if (msg == WM_CREATE) {
    BOOL handled = SDropDownWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
    if (result == 0) SMgrTooltip::ReplaceKitTooltip(*this);
    return handled;
  }
  if (msg == WM_DESTROY) SMgrTooltip::RemoveFrom(*this);
  return SDropDownWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

}  // namespace SOUI

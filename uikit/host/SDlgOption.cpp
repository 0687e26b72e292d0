#include "uikit/host/SDlgOption.h"

#include "platform/kit/core/EventArgs.h"
#include "platform/win32/core/messages.h"

namespace SOUI {

BOOL SDlgOption::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                      DWORD msgMapId) {
  if (msg == WM_CLOSE) {
    EndDialog(kClosed);
    result = 0;
    return TRUE;
  }
  const BOOL handled = SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
  if (msg == WM_INITDIALOG) OnInitDialog();
  return handled;
}

BOOL SDlgOption::_HandleEvent(EventArgs* evt) {
  if (evt->GetEventID() == EventCmd::EventID && evt->nameFrom == L"btn_close") {
    EndDialog(kClosed);
    return TRUE;
  }
  return SDlgBase::_HandleEvent(evt);
}

}  // namespace SOUI

#include "ui/tips/SDlgTipBase.h"

#include "platform/kit/core/EventArgs.h"
#include "platform/win32/core/messages.h"
#include "uikit/registry/recall_results.h"

namespace SOUI {

SDlgTipBase::SDlgTipBase(const std::wstring& layout, INT_PTR codeWhenRecalled)
    : SDlgBase(layout), codeWhenRecalled_(codeWhenRecalled) {}

int SDlgTipBase::CloseByRecall() {
  EndDialog(codeWhenRecalled_);
  return kDlgClosedByRecall;
}

BOOL SDlgTipBase::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                       DWORD msgMapId) {
  if (msg == WM_CLOSE) {
    EndDialog(kClosed);
    result = 0;
    return TRUE;
  }
  return SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

BOOL SDlgTipBase::_HandleEvent(EventArgs* evt) {
  if (evt->GetEventID() != EventCmd::EventID) return SDlgBase::_HandleEvent(evt);
  const std::wstring& name = evt->nameFrom;
  if (name == L"btn_ok") EndDialog(kOk);
  else if (name == L"btn_no") EndDialog(kNo);
  else if (name == L"btn_close") EndDialog(kClosed);
  else return SDlgBase::_HandleEvent(evt);
  return TRUE;
}

}  // namespace SOUI

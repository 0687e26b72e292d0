#include "ui/tips/SDlgTipClose.h"

#include "app/settings/CFileSetting.h"
#include "platform/kit/core/EventArgs.h"
#include "platform/kit/core/kit_defs.h"
#include "platform/win32/core/messages.h"
#include "platform/win32/shell/tray/notify_icon.h"
#include "resources/uires.h"

namespace SOUI {
namespace {

// Staying without a tray to come back from means minimising (the main window's close does so).
constexpr wchar_t kMinimiseChoice[] = L"最小化窗口，不退出程序";

}  // namespace

SDlgTipClose::SDlgTipClose(CFileSetting& setting)
    : SDlgTipBase(UIRES.LAYOUT.dlg_tip_close, kClosed), setting_(setting) {}

BOOL SDlgTipClose::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                        DWORD msgMapId) {
  if (msg == WM_INITDIALOG) OnInitDialog();
  return SDlgTipBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

void SDlgTipClose::OnInitDialog() {
  rdoHide_ = FindChildByName(L"rdo_hide");
  rdoClose_ = FindChildByName(L"rdo_close");
  chkNoTip_ = FindChildByName(L"chk_no_tip");
  if (chkNoTip_) chkNoTip_->SetCheck(setting_.closeTip == 0);
  if (rdoHide_ && !IsNotificationAreaPresent()) rdoHide_->SetWindowText(kMinimiseChoice);
  const bool hide = setting_.closeAction == 0;
  if (rdoHide_) rdoHide_->SetCheck(hide);
  if (rdoClose_) rdoClose_->SetCheck(!hide);
}

BOOL SDlgTipClose::_HandleEvent(EventArgs* evt) {
  if (evt->GetEventID() != EventCmd::EventID) return SDlgTipBase::_HandleEvent(evt);
  if (evt->idFrom == IDOK) {
    OnOk();
    return TRUE;
  }
  if (evt->idFrom == IDCANCEL) {
    EndDialog(kClosed);
    return TRUE;
  }
  return SDlgTipBase::_HandleEvent(evt);
}

void SDlgTipClose::OnOk() {
  const bool hide = rdoHide_ && rdoHide_->IsChecked();
  setting_.closeTip = chkNoTip_ && chkNoTip_->IsChecked() ? 0 : 1;
  setting_.closeAction = hide ? 0 : 1;
  EndDialog(hide ? kHide : kLeave);
}

}  // namespace SOUI

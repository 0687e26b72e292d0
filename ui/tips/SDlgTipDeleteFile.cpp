#include "ui/tips/SDlgTipDeleteFile.h"

#include "platform/kit/core/kit_defs.h"
#include "platform/win32/core/messages.h"
#include "resources/uires.h"
#include "uikit/registry/recall_results.h"

namespace SOUI {
namespace {

constexpr wchar_t kMessageStart[] = L"确认删除视频“";
constexpr wchar_t kMessageEnd[] = L"”？";

}  // namespace

SDlgTipDeleteFile::SDlgTipDeleteFile(const std::wstring& fileName, bool deleteFile)
    : SDlgTipBase(UIRES.LAYOUT.dlg_tip_delete_file, kDlgClosedByRecall),
      message_(kMessageStart + fileName + kMessageEnd), deleteFile_(deleteFile) {}

void SDlgTipDeleteFile::EndDialog(INT_PTR code) {
  // Every way out, the registry's included, keeps the user's last choice.
  if (chkDelete_) deleteFile_ = chkDelete_->IsChecked();
  SDlgTipBase::EndDialog(code);
}

BOOL SDlgTipDeleteFile::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                             DWORD msgMapId) {
  const BOOL handled = SDlgTipBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
  if (msg == WM_INITDIALOG) OnInitDialog();
  return handled;
}

void SDlgTipDeleteFile::OnInitDialog() {
  chkDelete_ = FindChildByName(L"chk_delete");
  if (chkDelete_) chkDelete_->SetCheck(deleteFile_);
  if (SWindow* text = FindChildByName(L"txt_tip")) text->SetWindowText(message_);
  UpdateLayout();
}

}  // namespace SOUI

#include "ui/tips/SDlgTipDeleteFile.h"

#include "platform/kit/core/kit_defs.h"
#include "platform/win32/core/messages.h"
#include "resources/uires.h"
#include "uikit/registry/recall_results.h"

namespace SOUI {
namespace {

constexpr wchar_t kMessageStart[] = L"确认删除视频“";
constexpr wchar_t kFolderMessageStart[] = L"确认从列表中移除文件夹“";
constexpr wchar_t kMessageEnd[] = L"”？";

}  // namespace

SDlgTipDeleteFile::SDlgTipDeleteFile(const DeletePrompt& prompt, bool deleteFile)
    : SDlgTipBase(UIRES.LAYOUT.dlg_tip_delete_file, kDlgClosedByRecall),
      message_((prompt.folder ? kFolderMessageStart : kMessageStart) + prompt.name + kMessageEnd),
      wrap_(prompt.wholePath), offerDeleteFile_(prompt.offerDeleteFile), deleteFile_(deleteFile) {}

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
  if (chkDelete_) {
    chkDelete_->SetCheck(deleteFile_);
    chkDelete_->SetVisible(offerDeleteFile_ ? TRUE : FALSE, TRUE);
  }
  SWindow* text = FindChildByName(L"txt_tip");
  if (text) text->SetWindowText(message_);
  UpdateLayout();
  if (text && wrap_) WrapMessage(text);
}

void SDlgTipDeleteFile::WrapMessage(SWindow* text) {
  const int oneLine = text->GetDesiredSize(-1, -1).cy;
  text->SetAttribute(L"multiLines", L"1");
  text->SetAttribute(L"dotted", L"0");
  const int wrapped = text->GetDesiredSize(text->GetWindowRect().Width(), -1).cy;
  if (wrapped <= oneLine) return;
  CRect rc = GetWindowRect();
  rc.bottom += wrapped - oneLine;
  MoveWindow(rc, TRUE);
  GetRoot()->Move(CRect(0, 0, rc.Width(), rc.Height()));
  UpdateLayout();
}

}  // namespace SOUI

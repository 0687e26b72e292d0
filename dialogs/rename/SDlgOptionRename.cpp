#include "dialogs/rename/SDlgOptionRename.h"

#include "app/filelist/file_list_texts.h"
#include "app/filelist/file_rename.h"
#include "app/helpers/path_pieces.h"
#include "platform/kit/core/EventArgs.h"
#include "resources/uires.h"

namespace SOUI {
namespace {

const wchar_t* RefusalText(RenameOutcome outcome) {
  switch (outcome) {
    case RenameOutcome::kIllegalName: return kRenameIllegalName;
    case RenameOutcome::kTargetExists: return kRenameTargetExists;
    default: return kRenameFailed;
  }
}

}  // namespace

SDlgOptionRename::SDlgOptionRename(std::wstring* path)
    : SDlgOption(UIRES.LAYOUT.dlg_option_renameFile), path_(path) {}

BOOL SDlgOptionRename::_HandleEvent(EventArgs* evt) {
  if (evt->GetEventID() != EventCmd::EventID) return SDlgOption::_HandleEvent(evt);
  const std::wstring& name = evt->nameFrom;
  if (name == L"btn_no") EndDialog(kClosed);
  else if (name == L"btn_ok") DoRename();
  else return SDlgOption::_HandleEvent(evt);
  return TRUE;
}

void SDlgOptionRename::OnInitDialog() {
  editFileName_ = FindChildByName(L"edit_filename");
  editError_ = FindChildByName(L"edit_error");
  if (path_ && editFileName_) editFileName_->SetAttribute(L"cueText", GetFileTitleOfPath(*path_, false));
}

void SDlgOptionRename::DoRename() {
  if (!path_ || !editFileName_) return;
  // The file's own name finds the file itself there, and is refused like any other taken name.
  const RenameResult renamed = RenameFileKeepingExtension(*path_, editFileName_->GetWindowText());
  if (renamed.outcome != RenameOutcome::kRenamed) {
    if (editError_) editError_->SetWindowText(RefusalText(renamed.outcome));
    return;
  }
  *path_ = renamed.newPath;
  EndDialog(kRenamed);
}

}  // namespace SOUI

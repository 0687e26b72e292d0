#include "uikit/picker/CDlgFileSel.h"

#include "uikit/registry/CMgrDlgRecall.h"
#include "uikit/registry/recall_results.h"

namespace {

constexpr wchar_t kSeparator = L'/';

}  // namespace

std::wstring TrimFolderPath(const std::wstring& path) {
  if (path.size() > 1 && path.back() == kSeparator) return path.substr(0, path.size() - 1);
  return path;
}

void CDlgFileSel::AddFilter(const std::wstring& name, const std::wstring& pattern) {
  if (pattern.empty()) return;
  filters_.emplace_back(name, pattern);
}

void CDlgFileSel::SetPickFolders(int pick) {
  if (pick == 1) options_ |= FOS_PICKFOLDERS;
  else if (pick == 0) options_ &= ~FOS_PICKFOLDERS;
}

void CDlgFileSel::SetMultiSelect(bool multi) {
  if (multi) options_ |= FOS_ALLOWMULTISELECT;
  else options_ &= ~FOS_ALLOWMULTISELECT;
}

void CDlgFileSel::SetFileMustExist() { options_ |= FOS_FILEMUSTEXIST; }

int CDlgFileSel::CloseByRecall() {
  if (dialog_) {
    closedByRecall_ = true;
    dialog_->Close(kDlgClosedByRecall);
  }
  return kDlgClosedByRecall;
}

int CDlgFileSel::DoModal(HWND owner) {
  FileOpenDialog dialog;
  dialog.SetOptions(dialog.GetOptions() | options_);
  if (!startFolder_.empty()) dialog.SetFolder(startFolder_);  // an unusable folder opens the default one
  if (!defaultFolder_.empty()) dialog.SetDefaultFolder(defaultFolder_);
  if (!filters_.empty()) dialog.SetFileTypes(filters_);
  closedByRecall_ = false;
  results_.clear();
  dialog_ = &dialog;
  CMgrDlgRecall::Instance()->PushDlg(this);
  const int code = dialog.Show(owner);
  CMgrDlgRecall::Instance()->PopDlg(this);
  dialog_ = nullptr;
  if (closedByRecall_ || code != IDOK) return kDlgClosedByRecall;
  results_ = dialog.GetResults();
  if (options_ & FOS_PICKFOLDERS)
    for (std::wstring& path : results_) path = TrimFolderPath(path);
  return results_.empty() ? kDlgNoPath : kDlgRecallDone;
}

#pragma once
// The picker for files or a folder: the system's open dialog with the program's options, filters
// and start folder, registered with the window and dialog registry while it runs so the
// program's windows are disabled and the registry can end it. DoModal gives
// kDlgClosedByRecall (cancelled or ended from outside, no paths), kDlgRecallDone (paths in
// GetResults) or kDlgNoPath (the dialog ended without a path).
//
// Threading: user-interface thread only; DoModal blocks in the dialog's own loop.
#include <string>
#include <utility>
#include <vector>

#include "platform/kit/dialogs/file_open_dialog.h"
#include "uikit/registry/IDlgRecall.h"

inline constexpr int kDlgNoPath = 102;
inline constexpr FILEOPENDIALOGOPTIONS kDefaultPickOptions =
    FOS_NOCHANGEDIR | FOS_FORCEFILESYSTEM | FOS_ALLOWMULTISELECT | FOS_FILEMUSTEXIST;

class CDlgFileSel : public IDlgRecall {
 public:
  CDlgFileSel() = default;

  int CloseByRecall() override;
  HWND GetHwnd() override { return nullptr; }

  // Ignored when `pattern` is empty; patterns are separated by ';'.
  void AddFilter(const std::wstring& name, const std::wstring& pattern);
  // 1 picks folders, 0 files; other values change nothing.
  void SetPickFolders(int pick);
  void SetMultiSelect(bool multi);
  void SetFileMustExist();
  void SetStartFolder(const std::wstring& folder) { startFolder_ = folder; }
  // Where the dialog opens when no start folder is set and nothing was picked yet.
  void SetDefaultFolder(const std::wstring& folder) { defaultFolder_ = folder; }
  FILEOPENDIALOGOPTIONS& Options() { return options_; }

  int DoModal(HWND owner);
  const std::vector<std::wstring>& GetResults() const { return results_; }

 private:
  std::vector<std::wstring> results_;
  std::vector<std::pair<std::wstring, std::wstring>> filters_;
  std::wstring startFolder_;
  std::wstring defaultFolder_;
  FILEOPENDIALOGOPTIONS options_ = kDefaultPickOptions;
  FileOpenDialog* dialog_ = nullptr;
  bool closedByRecall_ = false;
};

// A chosen folder without its trailing separator; the root folder stays "/".
std::wstring TrimFolderPath(const std::wstring& path);

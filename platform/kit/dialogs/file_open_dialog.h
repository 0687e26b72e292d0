#pragma once
// The system's dialog for choosing files or a folder, with the option bits and calls of an
// open-file dialog: options, start folder (or a default one, used until files were picked: then the
// dialog reopens in the folder of the last pick of files, as long as the program runs; without
// either, the user's home folder), file types, a modal Show over one of our windows, Close from
// outside and the chosen paths. The toolkit draws it, its icons at the screen's scale as its
// letters are; callers see none of its types.
//
// Threading: user-interface thread only; Show runs a nested event loop.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/core/types.h"
#include "platform/win32/dialogs/message_box.h"

using FILEOPENDIALOGOPTIONS = DWORD;
inline constexpr FILEOPENDIALOGOPTIONS FOS_NOCHANGEDIR = 0x8;
inline constexpr FILEOPENDIALOGOPTIONS FOS_PICKFOLDERS = 0x20;
inline constexpr FILEOPENDIALOGOPTIONS FOS_FORCEFILESYSTEM = 0x40;
inline constexpr FILEOPENDIALOGOPTIONS FOS_ALLOWMULTISELECT = 0x200;
inline constexpr FILEOPENDIALOGOPTIONS FOS_PATHMUSTEXIST = 0x800;
inline constexpr FILEOPENDIALOGOPTIONS FOS_FILEMUSTEXIST = 0x1000;

class FileOpenDialog {
 public:
  FileOpenDialog();
  ~FileOpenDialog();
  FileOpenDialog(const FileOpenDialog&) = delete;
  FileOpenDialog& operator=(const FileOpenDialog&) = delete;

  FILEOPENDIALOGOPTIONS GetOptions() const { return options_; }
  void SetOptions(FILEOPENDIALOGOPTIONS options) { options_ = options; }
  // False (and nothing changes) when `folder` is not an existing folder.
  bool SetFolder(const std::wstring& folder);
  // The folder to open in when no folder was set and nothing was picked yet; false (and nothing
  // changes) when `folder` is not an existing folder.
  bool SetDefaultFolder(const std::wstring& folder);
  // Pairs of display name and patterns separated by ';' ("*.png;*.jpg;").
  void SetFileTypes(const std::vector<std::pair<std::wstring, std::wstring>>& types);
  // Runs the dialog over `owner` (one of our windows, or null); returns the code it ended with:
  // IDOK when paths were chosen, IDCANCEL when cancelled, or the code given to Close.
  int Show(HWND owner);
  // Ends a running Show with `code`; nothing when none runs.
  void Close(int code);
  // The chosen paths in the dialog's order; empty unless Show ended with IDOK.
  const std::vector<std::wstring>& GetResults() const { return results_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  FILEOPENDIALOGOPTIONS options_ = 0;
  std::vector<std::wstring> results_;
};

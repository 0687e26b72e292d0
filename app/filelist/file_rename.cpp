#include "app/filelist/file_rename.h"

#include <algorithm>
#include <cwctype>

#include "app/helpers/path_pieces.h"
#include "platform/win32/shell/files.h"
#include "platform/win32/shell/last_error.h"
#include "platform/win32/shell/path_functions.h"

namespace {

bool IsBlank(const std::wstring& name) {
  return std::all_of(name.begin(), name.end(), [](wchar_t c) { return std::iswspace(c); });
}

}  // namespace

std::wstring RenamedPath(const std::wstring& path, const std::wstring& newName) {
  const std::wstring extension = GetFileExtension(path);
  return GetFolderOfPath(path) + newName + (extension.empty() ? L"" : L"." + extension);
}

RenameResult RenameFileKeepingExtension(const std::wstring& path, const std::wstring& newName) {
  RenameResult result;
  result.newPath = RenamedPath(path, newName);
  // An empty name would leave only ".ext", a hidden file here.
  if (IsBlank(newName) || HasRefusedFileNameCharacter(newName)) {
    result.outcome = RenameOutcome::kIllegalName;
    return result;
  }
  if (PathFileExistsW(result.newPath.c_str())) {
    result.outcome = RenameOutcome::kTargetExists;
    return result;
  }
  if (!MoveFileW(path.c_str(), result.newPath.c_str())) {
    result.error = GetLastError();
    result.outcome = result.error == ERROR_ALREADY_EXISTS ? RenameOutcome::kTargetExists : RenameOutcome::kFailed;
    return result;
  }
  result.outcome = RenameOutcome::kRenamed;
  return result;
}

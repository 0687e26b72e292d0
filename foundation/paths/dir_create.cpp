#include "foundation/paths/dir_create.h"

#include "foundation/paths/path_text.h"
#include "foundation/text/text_convert.h"
#include "platform/win32/shell/files.h"
#include "platform/win32/shell/last_error.h"
#include "platform/win32/shell/path_functions.h"
#include "platform/win32/shell/shell_file_operation.h"

namespace {

bool IsFolderSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

bool CreatedOrPresent(int shellResult) {
  return shellResult == 0 || shellResult == static_cast<int>(ERROR_FILE_EXISTS) ||
         shellResult == static_cast<int>(ERROR_ALREADY_EXISTS);
}

}  // namespace

int CreateDirTree(const wchar_t* path) {
  if (!path) return kDirTreeNullPath;
  if (PathIsDirectoryW(path)) return 0;
  std::wstring copy = path;
  while (!copy.empty() && IsFolderSeparator(copy.back())) copy.pop_back();
  for (size_t i = 0; i < copy.size(); ++i) {
    if (!IsFolderSeparator(copy[i])) continue;
    // The root of an absolute path is no folder to make; the original stopped here on every
    // absolute path.
    if (i == 0) continue;
    copy[i] = 0;
    if (GetFileAttributesW(copy.c_str()) == INVALID_FILE_ATTRIBUTES && !CreateDirectoryW(copy.c_str(), nullptr))
      return -1;
    copy[i] = L'/';
  }
  if (copy.empty()) return -1;
  if (!CreateDirectoryW(copy.c_str(), nullptr)) return PathIsDirectoryW(copy.c_str()) ? 0 : -1;
  return 0;
}

int CreateDirTreeA(const char* path) {
  if (!path) return kDirTreeNullPath;
  return CreateDirTree(AnsiToWideStr(path).c_str());
}

int EnsureDir(const std::wstring& folder) {
  if (IsDirectory(folder)) return 0;
  return CreatedOrPresent(SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr)) ? 0 : -1;
}

int EnsureParentDir(const std::wstring& filePath) {
  if (FileExists(filePath)) return 0;
  std::wstring drive, dir, name, ext, lastDir, folder;
  if (!SplitPath(filePath, drive, dir, name, ext, lastDir, folder)) return -1;
  if (IsDirectory(folder)) return 0;
  return CreatedOrPresent(SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr)) ? 0 : -1;
}

bool CreateDirChain(const std::wstring& path) {
  for (size_t i = 1; i < path.size(); ++i) {
    if (!IsFolderSeparator(path[i])) continue;
    const std::wstring prefix = path.substr(0, i + 1);
    if (!PathFileExistsW(prefix.c_str())) CreateDirectoryW(prefix.c_str(), nullptr);
  }
  if (!PathFileExistsW(path.c_str())) CreateDirectoryW(path.c_str(), nullptr);
  return PathFileExistsW(path.c_str());
}

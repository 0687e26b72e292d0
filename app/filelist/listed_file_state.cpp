#include "app/filelist/listed_file_state.h"

#include "platform/win32/shell/files.h"
#include "platform/win32/shell/last_error.h"
#include "platform/win32/shell/path_functions.h"

namespace {

// The folder the path's name lies in: "/" for a name at the root.
std::wstring ContainingFolder(const std::wstring& path) {
  const size_t slash = path.rfind(L'/');
  return slash == 0 ? L"/" : path.substr(0, slash);
}

}  // namespace

ListedFileState GetListedFileState(const std::wstring& path) {
  // A path that is not absolute names no file of ours, whatever the working folder holds.
  if (path.empty() || path.front() != L'/') return ListedFileState::kGone;
  if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return ListedFileState::kPresent;
  // No permission, a read error or a path through something that is not a folder: not known.
  if (GetLastError() != ERROR_FILE_NOT_FOUND) return ListedFileState::kUnreachable;
  return PathIsDirectoryW(ContainingFolder(path).c_str()) ? ListedFileState::kGone : ListedFileState::kUnreachable;
}

#include "platform/win32/shell/path_functions.h"

#include <cwchar>

#include "platform/win32/shell/files.h"

BOOL PathFileExistsW(LPCWSTR path) { return path && GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

BOOL PathIsDirectoryW(LPCWSTR path) {
  if (!path) return FALSE;
  const DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

BOOL PathRemoveFileSpecW(LPWSTR path) {
  if (!path || !*path) return FALSE;
  const size_t length = std::wcslen(path);
  const wchar_t* slash = std::wcsrchr(path, L'/');
  if (!slash) {
    path[0] = 0;
    return TRUE;
  }
  if (slash == path) {  // "/name" keeps the root; "/" itself holds nothing to remove
    if (length == 1) return FALSE;
    path[1] = 0;
    return TRUE;
  }
  path[slash - path] = 0;
  return TRUE;
}

void PathStripPathW(LPWSTR path) {
  if (!path || !*path) return;
  size_t length = std::wcslen(path);
  size_t end = length;
  if (end > 1 && path[end - 1] == L'/') --end;  // "a/b/" strips to "b/"
  size_t start = end;
  while (start > 0 && path[start - 1] != L'/') --start;
  if (start == 0 || start >= end) return;
  std::wmemmove(path, path + start, length - start + 1);
}

LPWSTR PathFindExtensionW(LPWSTR path) {
  if (!path) return nullptr;
  LPWSTR dot = nullptr;
  LPWSTR p = path;
  for (; *p; ++p) {
    if (*p == L'/' || *p == L' ') dot = nullptr;
    else if (*p == L'.') dot = p;
  }
  return dot ? dot : p;
}

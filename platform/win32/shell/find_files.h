#pragma once
// Folder listing with Win32's names. The last component of the search text may hold the wildcards
// '*' and '?' ("*.*" matches every name, also names without a dot, as on Windows); without
// wildcards the search finds that one entry. "." and ".." are listed like on Windows. Entries are
// described without following symbolic links (see GetFileAttributesW).
// Threading: a search handle belongs to one thread at a time.
#include "platform/win32/shell/file_time.h"
#include "platform/win32/shell/files.h"

struct WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;  // the birth time where the file system records it, else the last write
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  wchar_t cFileName[MAX_PATH];
  wchar_t cAlternateFileName[14];
};

HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* data);
BOOL FindNextFileW(HANDLE search, WIN32_FIND_DATAW* data);
BOOL FindClose(HANDLE search);

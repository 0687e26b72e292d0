#pragma once
// The shell's light path functions with Win32's names, for '/'-separated paths. Thread-safe.
#include "platform/win32/core/types.h"

BOOL PathFileExistsW(LPCWSTR path);
BOOL PathIsDirectoryW(LPCWSTR path);
// Cuts the last component and its separator; the root "/" keeps its separator. TRUE when
// something was removed.
BOOL PathRemoveFileSpecW(LPWSTR path);
// Keeps only the last component (a trailing separator stays with it).
void PathStripPathW(LPWSTR path);
// The last component's last '.', or the terminating NUL when it has none.
LPWSTR PathFindExtensionW(LPWSTR path);

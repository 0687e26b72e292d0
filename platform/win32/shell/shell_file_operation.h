#pragma once
// The shell's file operations with Win32's names over std::filesystem. No dialog is ever shown:
// the FOF_ flags that only concern dialogs are accepted and have no further effect. Moving within
// one file system is a rename; across file systems a copy followed by a delete. A target that must
// not be replaced is claimed atomically (renameat2 with RENAME_NOREPLACE, or an exclusive create),
// so a file that appears meanwhile is never overwritten.
// Threading: every function may be called from any thread.
#include "platform/win32/core/types.h"

inline constexpr UINT FO_MOVE = 1;
inline constexpr UINT FO_COPY = 2;
inline constexpr UINT FO_DELETE = 3;
inline constexpr UINT FO_RENAME = 4;

inline constexpr WORD FOF_MULTIDESTFILES = 0x1;
inline constexpr WORD FOF_SILENT = 0x4;
inline constexpr WORD FOF_RENAMEONCOLLISION = 0x8;
inline constexpr WORD FOF_NOCONFIRMATION = 0x10;
inline constexpr WORD FOF_ALLOWUNDO = 0x40;
inline constexpr WORD FOF_NOCONFIRMMKDIR = 0x200;
inline constexpr WORD FOF_NOERRORUI = 0x400;

struct SHFILEOPSTRUCTW {
  HWND hwnd;
  UINT wFunc;
  LPCWSTR pFrom;  // one or more paths, each NUL-terminated, the list ending in a second NUL
  LPCWSTR pTo;    // the target (one path, double-NUL-terminated), or null for FO_DELETE
  WORD fFlags;
  BOOL fAnyOperationsAborted;
  void* hNameMappings;
  LPCWSTR lpszProgressTitle;
};

// 0 on success, else a Win32 error code. With FOF_RENAMEONCOLLISION an existing target name is
// kept and the moved or copied item gets the first free name "stem (N).ext", N from 2. Without
// it an existing target file is replaced. Deleting never uses a recycle bin (FOF_ALLOWUNDO has
// no effect); a symbolic link is removed itself, never what it points to.
int SHFileOperationW(SHFILEOPSTRUCTW* operation);

// Creates the folder and every missing folder above it: 0, ERROR_ALREADY_EXISTS when the folder
// was there, ERROR_FILE_EXISTS when a file holds the name, else another Win32 error code.
int SHCreateDirectoryExW(HWND hwnd, LPCWSTR path, void* security);

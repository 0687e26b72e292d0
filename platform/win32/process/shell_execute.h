#pragma once
// The shell's "open": a file, a folder or a URL is opened with the desktop's handler for it
// (xdg-open), never run itself, whatever its execute bit says; a program of the program's own is
// started with CreateProcessW. Arguments travel as a vector, never through a shell (lpArguments
// takes the place of Windows' joined parameter text; the opener takes none). The file
// manager "Explorer.exe" with the one argument "/select,<path>" shows that item in the desktop's
// file manager (see file_manager_select.h); call it on the thread of the Qt event loop.
// Threading: any thread.
#include <string>
#include <vector>

#include "platform/win32/process/process.h"

inline constexpr ULONG_PTR SEE_MASK_DEFAULT = 0x0;
inline constexpr ULONG_PTR SEE_MASK_NOCLOSEPROCESS = 0x40;

struct SHELLEXECUTEINFOW {
  DWORD cbSize;
  ULONG_PTR fMask;
  HWND hwnd;
  LPCWSTR lpVerb;  // null or "open"
  LPCWSTR lpFile;
  const std::vector<std::wstring>* lpArguments;
  LPCWSTR lpDirectory;
  int nShow;
  HINSTANCE hInstApp;
  // With SEE_MASK_NOCLOSEPROCESS: the started process (the desktop's opener for a document, also
  // for a file manager's folder opened in its place; null when a file manager was asked)
  HANDLE hProcess;
};

// FALSE with ERROR_FILE_NOT_FOUND when the file does not exist, ERROR_NOT_SUPPORTED for another verb.
BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info);
// The same in one call, its parameter text split into arguments as WinExec splits a command line
// (win_exec.h). Above 32 on success; otherwise the error ShellExecuteExW left (as the value).
HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, int show);

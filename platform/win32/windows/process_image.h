#pragma once
// Opening another process to read the path of its executable, with Win32's names over /proc.
// A process handle of OpenProcess names the process by its id; GetModuleFileNameExW with a null
// module reads /proc/<pid>/exe, which fails (0) when the process is gone or not ours to read.
// CloseHandle (handles.h) closes the handle.
//
// Threading: any thread.
#include "platform/win32/shell/handles.h"

inline constexpr DWORD PROCESS_VM_READ = 0x0010;
inline constexpr DWORD PROCESS_QUERY_INFORMATION = 0x0400;

DWORD GetCurrentProcessId();
// Null when no such process exists.
HANDLE OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId);
// Copies at most size - 1 characters of the executable's full path; the number copied.
DWORD GetModuleFileNameExW(HANDLE process, HMODULE module, LPWSTR fileName, DWORD size);

#pragma once
// The path of another process's executable, with Win32's names over /proc. GetModuleFileNameExW
// with a null module and a handle of OpenProcess (open_process.h) reads /proc/<pid>/exe, which
// fails (0) when the process is gone or not ours to read.
//
// Threading: any thread.
#include "platform/win32/process/open_process.h"

DWORD GetCurrentProcessId();
// Copies at most size - 1 characters of the executable's full path; the number copied.
DWORD GetModuleFileNameExW(HANDLE process, HMODULE module, LPWSTR fileName, DWORD size);

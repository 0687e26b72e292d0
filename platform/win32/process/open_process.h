#pragma once
// Another running process by its id: to wait for its end (SYNCHRONIZE: WaitForSingleObject on the
// handle returns WAIT_OBJECT_0 once the process has ended) or to read what it runs
// (PROCESS_QUERY_INFORMATION, PROCESS_VM_READ: GetModuleFileNameExW of process_image.h). It is not
// our child, so its exit code is not ours to collect. CloseHandle (handles.h) closes the handle.
//
// Threading: any thread.
#include "platform/win32/shell/handles.h"

inline constexpr DWORD PROCESS_VM_READ = 0x0010;
inline constexpr DWORD PROCESS_QUERY_INFORMATION = 0x0400;
inline constexpr DWORD SYNCHRONIZE = 0x00100000;

// Null (with the last error set) when there is no such process or `access` asks for anything
// else. Waiting on a handle opened without SYNCHRONIZE fails with ERROR_ACCESS_DENIED.
HANDLE OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId);

// The id of the process a handle of OpenProcess names; 0 for any other handle.
DWORD ProcessIdOfHandle(HANDLE process);

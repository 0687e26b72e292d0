#pragma once
// Another running process by its id, to wait for its end: WaitForSingleObject on the handle
// returns WAIT_OBJECT_0 once the process has ended. Nothing else is done with it (it is not our
// child, so its exit code is not ours to collect).
//
// Threading: any thread.
#include "platform/win32/shell/handles.h"

inline constexpr DWORD SYNCHRONIZE = 0x00100000;

// Null (with the last error set) when there is no such process or `access` asks for more than
// SYNCHRONIZE.
HANDLE OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId);

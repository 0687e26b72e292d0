#pragma once
// Thread ids, sleeping and the monotonic tick count.
#include "platform/win32/core/types.h"

// The kernel's id of the calling thread (never 0).
DWORD GetCurrentThreadId();
void Sleep(DWORD milliseconds);
// Milliseconds on a monotonic clock (not wall time; unaffected by clock changes).
ULONGLONG GetTickCount64();

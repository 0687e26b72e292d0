#pragma once
// Counting semaphores with Win32's names. WaitForSingleObject (handles.h) takes one count.
// Threading: any thread.
#include "platform/win32/shell/handles.h"

// Unnamed semaphores only (`name` must be null).
HANDLE CreateSemaphoreW(void* security, LONG initialCount, LONG maximumCount, LPCWSTR name);
// FALSE with ERROR_TOO_MANY_POSTS when the count would pass the maximum (the count is unchanged).
BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LONG* previousCount);

#pragma once
// Releasing a semaphore that may sit at its maximum count. Any thread.
#include "platform/win32/core/types.h"

// Retries every 20 ms while the semaphore is full (until another thread takes a count); false
// for a null semaphore or any other failure.
bool ReleaseSemaphoreRetry(HANDLE semaphore, LONG releaseCount, LONG* previousCount);

#include "foundation/process/semaphore_retry.h"

#include "platform/win32/core/threads.h"
#include "platform/win32/process/semaphore.h"
#include "platform/win32/shell/last_error.h"

namespace {
constexpr DWORD kRetryPauseMs = 20;
}

bool ReleaseSemaphoreRetry(HANDLE semaphore, LONG releaseCount, LONG* previousCount) {
  if (!semaphore) return false;
  while (!ReleaseSemaphore(semaphore, releaseCount, previousCount)) {
    if (GetLastError() != ERROR_TOO_MANY_POSTS) return false;
    Sleep(kRetryPauseMs);
  }
  return true;
}

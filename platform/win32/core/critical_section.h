#pragma once
// Critical sections: recursive locks that remember their owning thread.
#include <atomic>
#include <mutex>

#include "platform/win32/core/types.h"

struct CRITICAL_SECTION {
  std::mutex lock;
  std::atomic<DWORD> OwningThread{0};  // GetCurrentThreadId of the owner, 0 when free
  LONG RecursionCount = 0;             // touched only by the owner
};

void InitializeCriticalSection(CRITICAL_SECTION* cs);
void DeleteCriticalSection(CRITICAL_SECTION* cs);
void EnterCriticalSection(CRITICAL_SECTION* cs);
BOOL TryEnterCriticalSection(CRITICAL_SECTION* cs);
// Must be called by the owner; as on Windows, a call from another thread is undefined, so
// callers that may not own the section check OwningThread first.
void LeaveCriticalSection(CRITICAL_SECTION* cs);

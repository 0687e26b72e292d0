#include "platform/win32/core/critical_section.h"

#include "platform/win32/core/threads.h"

void InitializeCriticalSection(CRITICAL_SECTION* cs) {
  cs->OwningThread = 0;
  cs->RecursionCount = 0;
}

void DeleteCriticalSection(CRITICAL_SECTION*) {}

void EnterCriticalSection(CRITICAL_SECTION* cs) {
  const DWORD me = GetCurrentThreadId();
  if (cs->OwningThread.load() == me) {
    ++cs->RecursionCount;
    return;
  }
  cs->lock.lock();
  cs->OwningThread = me;
  cs->RecursionCount = 1;
}

BOOL TryEnterCriticalSection(CRITICAL_SECTION* cs) {
  const DWORD me = GetCurrentThreadId();
  if (cs->OwningThread.load() == me) {
    ++cs->RecursionCount;
    return TRUE;
  }
  if (!cs->lock.try_lock()) return FALSE;
  cs->OwningThread = me;
  cs->RecursionCount = 1;
  return TRUE;
}

void LeaveCriticalSection(CRITICAL_SECTION* cs) {
  if (cs->OwningThread.load() != GetCurrentThreadId()) return;
  if (--cs->RecursionCount > 0) return;
  cs->OwningThread = 0;
  cs->lock.unlock();
}

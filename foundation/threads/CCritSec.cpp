#include "foundation/threads/CCritSec.h"

#include "platform/win32/core/threads.h"

CCritSec::CCritSec() { InitializeCriticalSection(&section_); }

CCritSec::~CCritSec() { DeleteCriticalSection(&section_); }

void CCritSec::Lock() { EnterCriticalSection(&section_); }

bool CCritSec::TryLock() { return TryEnterCriticalSection(&section_) != FALSE; }

void CCritSec::Unlock() {
  if (IsOwnedByCallingThread()) LeaveCriticalSection(&section_);
}

bool CCritSec::IsOwnedByCallingThread() const { return section_.OwningThread.load() == GetCurrentThreadId(); }

#pragma once
// A recursive lock that only its owning thread can release: an unlock from any other thread
// does nothing, so a stray unlock cannot free somebody else's lock.
//
// Threading: any thread may call every operation.
#include "platform/win32/core/critical_section.h"

class CCritSec {
 public:
  CCritSec();
  ~CCritSec();
  CCritSec(const CCritSec&) = delete;
  CCritSec& operator=(const CCritSec&) = delete;

  void Lock();
  bool TryLock();
  void Unlock();

 private:
  bool IsOwnedByCallingThread() const;

  CRITICAL_SECTION section_;
};

#pragma once
// Holds a CCritSec for its own lifetime. Lock enters the section once more; that extra entry is
// balanced by one CCritSec::Unlock from the same thread, never by the guard.
//
// Threading: used by the thread that made it.
#include "foundation/threads/CCritSec.h"

class CCritSecGuard {
 public:
  explicit CCritSecGuard(CCritSec& section);
  ~CCritSecGuard();
  CCritSecGuard(const CCritSecGuard&) = delete;
  CCritSecGuard& operator=(const CCritSecGuard&) = delete;

  CCritSecGuard& Lock();

 private:
  CCritSec* section_;
};

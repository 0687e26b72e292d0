#include "foundation/threads/CCritSecGuard.h"

CCritSecGuard::CCritSecGuard(CCritSec& section) : section_(&section) { section_->Lock(); }

CCritSecGuard::~CCritSecGuard() { section_->Unlock(); }

CCritSecGuard& CCritSecGuard::Lock() {
  section_->Lock();
  return *this;
}

#include "foundation/threads/CCritSec.h"

#include <gtest/gtest.h>

#include <thread>

#include "foundation/threads/CCritSecGuard.h"

namespace {

// Whether another thread can take the section right now (it leaves again at once).
bool FreeForOthers(CCritSec& section) {
  bool taken = false;
  std::thread other([&] {
    taken = section.TryLock();
    if (taken) section.Unlock();
  });
  other.join();
  return taken;
}

}  // namespace

TEST(CritSec, UnlockFromANonOwnerLeavesItHeld) {
  CCritSec section;
  section.Lock();
  std::thread([&] { section.Unlock(); }).join();
  EXPECT_FALSE(FreeForOthers(section));
  section.Unlock();
  EXPECT_TRUE(FreeForOthers(section));
}

TEST(CritSec, OwnerEntersAgainAndLeavesAsOftenAsItEntered) {
  CCritSec section;
  section.Lock();
  EXPECT_TRUE(section.TryLock());
  section.Lock();
  section.Unlock();
  section.Unlock();
  EXPECT_FALSE(FreeForOthers(section));
  section.Unlock();
  EXPECT_TRUE(FreeForOthers(section));
  section.Unlock();  // one too many: nothing happens
  EXPECT_TRUE(FreeForOthers(section));
}

TEST(CritSec, AnotherThreadWaitsUntilTheOwnerLeaves) {
  CCritSec section;
  section.Lock();
  std::atomic<bool> entered{false};
  std::thread waiter([&] {
    section.Lock();
    entered = true;
    section.Unlock();
  });
  EXPECT_FALSE(entered.load());
  section.Unlock();
  waiter.join();
  EXPECT_TRUE(entered.load());
}

TEST(CritSecGuard, LeavesOnceAtItsEndAndAnExtraLockNeedsItsOwnUnlock) {
  CCritSec section;
  {
    CCritSecGuard guard(section);
    EXPECT_FALSE(FreeForOthers(section));
  }
  EXPECT_TRUE(FreeForOthers(section));

  {
    CCritSecGuard guard(section);
    guard.Lock();
  }
  EXPECT_FALSE(FreeForOthers(section));
  section.Unlock();
  EXPECT_TRUE(FreeForOthers(section));
}

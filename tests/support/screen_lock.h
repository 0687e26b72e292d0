#pragma once
// The lock of the test display's screen. Tests run in parallel; those that paint the screen, move
// the pointer or type hold this lock (an flock on ScreenLockPath()) while they do, so they take
// turns. One lock per display, so test servers of their own don't wait for each other.
//
// Within one process the lock is shared: a painter, an input driver and a window manager of the
// same test hold it together, and it is released when the last of them goes.
#include <string>

std::string ScreenLockPath();

class ScreenLock {
 public:
  // Blocks until the screen is this process's.
  ScreenLock();
  ~ScreenLock();
  ScreenLock(const ScreenLock&) = delete;
  ScreenLock& operator=(const ScreenLock&) = delete;
};

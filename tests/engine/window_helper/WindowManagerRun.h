#pragma once
// A window manager (openbox) on the test display while the object lives. It holds the screen
// lock the painting tests share, since one display has room for one window manager, and ends
// the manager by its process id.
#include <sys/types.h>

#include "tests/support/screen_lock.h"

class WindowManagerRun {
 public:
  WindowManagerRun();
  ~WindowManagerRun();
  WindowManagerRun(const WindowManagerRun&) = delete;
  WindowManagerRun& operator=(const WindowManagerRun&) = delete;

  // Whether the manager announced itself on the root window.
  bool running() const { return running_; }

 private:
  ScreenLock lock_;
  pid_t pid_ = -1;
  bool running_ = false;
};

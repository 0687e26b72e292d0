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

  // Stops the manager where it is, as a machine too busy to run it does, or lets it go on.
  bool Hold();
  void LetGo();

 private:
  ScreenLock lock_;
  pid_t pid_ = -1;
  bool running_ = false;
  bool held_ = false;
};

// The manager held for as long as the object lives.
class WindowManagerHeld {
 public:
  explicit WindowManagerHeld(WindowManagerRun& manager) : manager_(manager) { held_ = manager_.Hold(); }
  ~WindowManagerHeld() { manager_.LetGo(); }
  WindowManagerHeld(const WindowManagerHeld&) = delete;
  WindowManagerHeld& operator=(const WindowManagerHeld&) = delete;

  bool held() const { return held_; }

 private:
  WindowManagerRun& manager_;
  bool held_ = false;
};

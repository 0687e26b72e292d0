#pragma once
// Internal: keeps one X display awake for as long as the object lives, over its own connection.
// Suspends the screen saver (MIT-SCREEN-SAVER) and switches DPMS off where the server has it;
// the destructor restores DPMS as it found it and ends the suspension. The server also ends the
// suspension by itself should the connection drop.
//
// Threading: one thread at a time (the owner serialises its use).
#include <memory>

struct _XDisplay;

namespace win32_power {

class X11KeepAwake {
 public:
  // Null when no display can be opened or the server cannot suspend its screen saver.
  static std::unique_ptr<X11KeepAwake> Start();
  ~X11KeepAwake();
  X11KeepAwake(const X11KeepAwake&) = delete;
  X11KeepAwake& operator=(const X11KeepAwake&) = delete;

  // Restarts the idle time of the display named by DISPLAY once; false without a display.
  static bool ResetIdleTime();

 private:
  explicit X11KeepAwake(_XDisplay* display) : display_(display) {}
  _XDisplay* display_;
  bool dpmsWasEnabled_ = false;
};

}  // namespace win32_power

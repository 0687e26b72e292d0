#pragma once
// Internal: asks the session's screen saver (org.freedesktop.ScreenSaver on the session bus) not
// to start for as long as the object lives. Desktops whose idle watch ignores the X server's
// screen-saver suspension (it counts idle time itself) honour this request.
//
// Threading: one thread at a time (the owner serialises its use); any thread may be that one.
#include <memory>

namespace win32_power {

class SessionBusInhibit {
 public:
  // Null when there is no session bus or nobody on it serves the screen saver.
  static std::unique_ptr<SessionBusInhibit> Start();
  ~SessionBusInhibit();
  SessionBusInhibit(const SessionBusInhibit&) = delete;
  SessionBusInhibit& operator=(const SessionBusInhibit&) = delete;

 private:
  explicit SessionBusInhibit(unsigned cookie) : cookie_(cookie) {}
  unsigned cookie_;
};

}  // namespace win32_power

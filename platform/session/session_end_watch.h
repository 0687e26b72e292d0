#pragma once
// The end of the desktop session as its session manager announces it (XSMP, through Qt's session
// management): the request to commit the program's data before the logout, and the "die" at the
// session's end. The first of them calls `onEnd`, once, on the user-interface thread; the logout
// is never vetoed and the user is not asked. Qt answers the die by closing every window and ending
// every event loop of the thread, under whatever the program still does: that quit is taken here
// instead, and the program leaves by `onEnd` in its own time. Without a session manager
// (SESSION_MANAGER unset, or none answering) nothing is announced.
//
// Threading: made, used and destroyed on the user-interface thread, after the QGuiApplication.
#include <QObject>

#include <functional>

class SessionEndWatch : public QObject {
 public:
  explicit SessionEndWatch(std::function<void()> onEnd);
  ~SessionEndWatch() override;
  SessionEndWatch(const SessionEndWatch&) = delete;
  SessionEndWatch& operator=(const SessionEndWatch&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void End();

  std::function<void()> onEnd_;
  bool ended_ = false;
};

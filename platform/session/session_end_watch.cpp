#include "platform/session/session_end_watch.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>

SessionEndWatch::SessionEndWatch(std::function<void()> onEnd) : onEnd_(std::move(onEnd)) {
  // Qt has a session id only while it speaks with a session manager.
  if (!qGuiApp || qGuiApp->sessionId().isEmpty()) return;
  connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { End(); });
  qGuiApp->installEventFilter(this);
}

SessionEndWatch::~SessionEndWatch() {
  if (qGuiApp) qGuiApp->removeEventFilter(this);
}

bool SessionEndWatch::eventFilter(QObject* watched, QEvent* event) {
  if (watched != qGuiApp || event->type() != QEvent::Quit) return false;
  End();
  return true;
}

void SessionEndWatch::End() {
  if (std::exchange(ended_, true)) return;
  onEnd_();
}

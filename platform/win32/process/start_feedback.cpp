#include "platform/win32/process/start_feedback.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>

namespace {

// Feedback objects that show the cursor now: it is set with the first and taken away with the last,
// so that openers that overlap leave no busy cursor behind.
int g_shown = 0;

}  // namespace

StartFeedback::StartFeedback() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  if (g_shown++ == 0) QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  shown_ = true;
  bound_ = std::make_unique<QTimer>();
  bound_->setSingleShot(true);
  QObject::connect(bound_.get(), &QTimer::timeout, [this] { End(); });
  bound_->start(kFeedbackMs);
}

StartFeedback::~StartFeedback() { End(); }

void StartFeedback::End() {
  if (!shown_) return;
  shown_ = false;
  bound_->stop();
  // An application being taken down has no cursor left to restore.
  if (--g_shown == 0 && QCoreApplication::instance()) QGuiApplication::restoreOverrideCursor();
}

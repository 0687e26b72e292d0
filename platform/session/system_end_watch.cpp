#include "platform/session/system_end_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>

namespace {

constexpr const char* kService = "org.freedesktop.login1";
constexpr const char* kPath = "/org/freedesktop/login1";
constexpr const char* kInterface = "org.freedesktop.login1.Manager";
constexpr const char* kWhat = "shutdown:sleep";
constexpr const char* kMode = "delay";

}  // namespace

SystemEndWatch::SystemEndWatch(Handlers handlers, const std::wstring& who, const std::wstring& why)
    : handlers_(std::move(handlers)), who_(QString::fromStdWString(who)), why_(QString::fromStdWString(why)) {
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) return;
  bus.connect(kService, kPath, kInterface, "PrepareForShutdown", this, SLOT(OnPrepareForShutdown(bool)));
  bus.connect(kService, kPath, kInterface, "PrepareForSleep", this, SLOT(OnPrepareForSleep(bool)));
}

SystemEndWatch::~SystemEndWatch() { ReleaseLock(); }

void SystemEndWatch::HoldDelay(bool hold) {
  wanted_ = hold;
  if (hold)
    AskForLock();
  else if (!shuttingDown_)
    ReleaseLock();
}

void SystemEndWatch::OnPrepareForShutdown(bool starting) {
  if (!starting || shuttingDown_) return;
  shuttingDown_ = true;
  handlers_.onShutdown();
}

void SystemEndWatch::OnPrepareForSleep(bool starting) {
  if (starting) handlers_.onSleep();
}

// Asked without waiting: the user-interface thread goes on while the login manager answers.
void SystemEndWatch::AskForLock() {
  if (lock_ >= 0 || asking_) return;
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) return;
  QDBusMessage inhibit = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Inhibit");
  inhibit << QString::fromLatin1(kWhat) << who_ << why_ << QString::fromLatin1(kMode);
  auto* answer = new QDBusPendingCallWatcher(bus.asyncCall(inhibit), this);
  asking_ = true;
  connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
    OnLockAnswer(*finished);
    finished->deleteLater();
  });
}

// The answer's descriptor lives as long as the answer: the lock is a copy of it of our own, which
// no child inherits.
void SystemEndWatch::OnLockAnswer(QDBusPendingCallWatcher& answer) {
  asking_ = false;
  const QDBusPendingReply<QDBusUnixFileDescriptor> reply = answer;
  if (reply.isError() || !reply.value().isValid()) return;
  const int lock = fcntl(reply.value().fileDescriptor(), F_DUPFD_CLOEXEC, 0);
  if (lock < 0) return;
  lock_ = lock;
  // Let go of meanwhile.
  if (!wanted_ && !shuttingDown_) ReleaseLock();
}

void SystemEndWatch::ReleaseLock() {
  if (lock_ < 0) return;
  close(lock_);
  lock_ = -1;
}

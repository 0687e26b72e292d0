#pragma once
// The machine's end as the login manager (logind, on the system bus) announces it: a shutdown or
// reboot, and a sleep. logind waits for the programs that hold a "delay" lock, up to its limit
// (InhibitDelayMaxSec, 5 s unless configured), so that they can finish what must not be cut off.
// The lock is taken while the owner has something to finish (HoldDelay(true)) and given back once
// it has not (HoldDelay(false)); once a shutdown was announced it is kept until the watch goes,
// as the program is ending then. Without a system bus or a login manager nothing is announced and
// no lock is taken.
//
// Threading: made, used and destroyed on the user-interface thread; the handlers run there.
#include <QObject>

#include <functional>
#include <string>

class QDBusPendingCallWatcher;

class SystemEndWatch : public QObject {
  Q_OBJECT

 public:
  struct Handlers {
    // A shutdown or a reboot begins.
    std::function<void()> onShutdown;
    // The machine goes to sleep.
    std::function<void()> onSleep;
  };
  // `who` and `why` name the lock to the desktop, which may show them while it waits.
  SystemEndWatch(Handlers handlers, const std::wstring& who, const std::wstring& why);
  ~SystemEndWatch() override;
  SystemEndWatch(const SystemEndWatch&) = delete;
  SystemEndWatch& operator=(const SystemEndWatch&) = delete;

  void HoldDelay(bool hold);

 private slots:
  void OnPrepareForShutdown(bool starting);
  void OnPrepareForSleep(bool starting);

 private:
  void AskForLock();
  void OnLockAnswer(QDBusPendingCallWatcher& answer);
  void ReleaseLock();

  Handlers handlers_;
  QString who_, why_;
  bool wanted_ = false;
  bool asking_ = false;
  bool shuttingDown_ = false;
  int lock_ = -1;
};

#include "platform/win32/process/opener_outcome.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <utility>

#include "platform/win32/process/process.h"

namespace {

// How often an opener is asked whether it ended where the kernel cannot tell it by a descriptor.
constexpr int kPollMs = 250;
// Exit statuses of 128 and above are those of a signal (process.h).
constexpr DWORD kFirstSignalStatus = 128;

// Watches one opener until it ends, then goes.
class OpenerWatch : public QObject {
 public:
  OpenerWatch(HANDLE opener, std::function<void()> failed, QObject* parent)
      : QObject(parent), opener_(opener), failed_(std::move(failed)) {
    // The process's own descriptor becomes readable when it ends.
    pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(GetProcessId(opener)), 0));
    if (pidfd_ >= 0) {
      auto* ended = new QSocketNotifier(pidfd_, QSocketNotifier::Read, this);
      connect(ended, &QSocketNotifier::activated, this, [this, ended] {
        ended->setEnabled(false);
        Check();
        if (!done_) ended->setEnabled(true);
      });
    } else {
      auto* poll = new QTimer(this);
      connect(poll, &QTimer::timeout, this, [this] { Check(); });
      poll->start(kPollMs);
    }
    Check();
  }
  ~OpenerWatch() override {
    if (pidfd_ >= 0) ::close(pidfd_);
    CloseHandle(opener_);
  }

 private:
  void Check() {
    if (done_) return;
    DWORD status = STILL_ACTIVE;
    if (!GetExitCodeProcess(opener_, &status) || status == STILL_ACTIVE) return;
    done_ = true;
    deleteLater();
    // The message the caller shows may run a loop of its own: this watch is finished before it.
    if (status != 0 && status < kFirstSignalStatus && failed_) std::exchange(failed_, nullptr)();
  }

  HANDLE opener_;
  std::function<void()> failed_;
  int pidfd_ = -1;
  bool done_ = false;
};

}  // namespace

void WhenOpenerFails(HANDLE opener, std::function<void()> failed) {
  if (!opener) return;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) {
    CloseHandle(opener);
    return;
  }
  // Checked once the caller has returned: a failure is never told from inside the call that opened.
  QTimer::singleShot(0, app, [opener, failed = std::move(failed), app]() mutable {
    new OpenerWatch(opener, std::move(failed), app);
  });
}

#include "platform/win32/process/opener_outcome.h"

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>
#include <utility>

#include "platform/win32/process/process.h"
#include "platform/win32/process/start_feedback.h"

namespace {

// How often an opener is asked whether it ended where the kernel cannot tell it by a descriptor.
constexpr int kPollMs = 250;
// Exit statuses of 128 and above are those of a signal (process.h).
constexpr DWORD kFirstSignalStatus = 128;

// Watches one opener until it ends, then goes.
class OpenerWatch : public QObject {
 public:
  OpenerWatch(HANDLE opener, std::shared_ptr<StartFeedback> feedback, std::function<void(bool)> ended,
              QObject* parent)
      : QObject(parent), opener_(opener), feedback_(std::move(feedback)), ended_(std::move(ended)) {
    const int endDescriptor = ProcessEndDescriptor(opener);
    if (endDescriptor >= 0) {
      auto* ended = new QSocketNotifier(endDescriptor, QSocketNotifier::Read, this);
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
  ~OpenerWatch() override { CloseHandle(opener_); }

 private:
  void Check() {
    if (done_) return;
    DWORD status = STILL_ACTIVE;
    if (!GetExitCodeProcess(opener_, &status) || status == STILL_ACTIVE) return;
    done_ = true;
    deleteLater();
    // The message the caller shows may run a loop of its own: this watch is finished before it,
    // and the busy cursor gone.
    feedback_->End();
    if (ended_) std::exchange(ended_, nullptr)(status != 0 && status < kFirstSignalStatus);
  }

  HANDLE opener_;
  std::shared_ptr<StartFeedback> feedback_;
  std::function<void(bool)> ended_;
  bool done_ = false;
};

}  // namespace

void WhenOpenerEnds(HANDLE opener, std::function<void(bool)> ended) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) {
    if (opener) CloseHandle(opener);
    return;
  }
  // The busy cursor shows from the call that opened, before the loop runs again.
  auto feedback = opener ? std::make_shared<StartFeedback>() : nullptr;
  // Checked once the caller has returned: an end is never told from inside the call that opened.
  QTimer::singleShot(0, app, [opener, feedback = std::move(feedback), ended = std::move(ended), app]() mutable {
    if (opener) new OpenerWatch(opener, std::move(feedback), std::move(ended), app);
    else if (ended) ended(false);
  });
}

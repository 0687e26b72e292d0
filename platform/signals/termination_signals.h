#pragma once
// SIGTERM, SIGINT and SIGHUP as events of the user-interface thread. The signals are blocked in
// every thread (BlockTerminationSignals, before the first thread starts, so all threads inherit
// the mask) and read from a signalfd watched by the Qt event loop, so the program can end as it
// does when the user asks: the first signal calls the handler on the user-interface thread. A
// second one means the user will not wait: it ends the process at once, by that signal.
//
// Threading: BlockTerminationSignals first thing in main; the watcher is made, used and destroyed
// on the user-interface thread (a QCoreApplication must exist).
#include <functional>
#include <memory>

class QSocketNotifier;

void BlockTerminationSignals();

class TerminationSignalWatcher {
 public:
  // `onFirst` receives the signal's number.
  explicit TerminationSignalWatcher(std::function<void(int)> onFirst);
  ~TerminationSignalWatcher();
  TerminationSignalWatcher(const TerminationSignalWatcher&) = delete;
  TerminationSignalWatcher& operator=(const TerminationSignalWatcher&) = delete;

  bool IsWatching() const { return fd_ >= 0; }

 private:
  void OnReadable();

  std::function<void(int)> onFirst_;
  int fd_ = -1;
  int received_ = 0;
  std::unique_ptr<QSocketNotifier> notifier_;
};

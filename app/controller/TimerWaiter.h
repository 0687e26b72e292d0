#pragma once
// What a scheduled run's thread waits on while its recording runs: released once (by the end of
// the recording, a start that did not go ahead, or the controller's end), open for good after.
// Each run has its own, so a late release of an earlier run never frees a later one.
//
// Threading: any thread.
#include <condition_variable>
#include <mutex>

class TimerWaiter {
 public:
  void Release() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    released_cv_.notify_all();
  }
  bool IsReleased() const {
    std::lock_guard lock(mutex_);
    return released_;
  }
  void Wait() {
    std::unique_lock lock(mutex_);
    released_cv_.wait(lock, [this] { return released_; });
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable released_cv_;
  bool released_ = false;
};

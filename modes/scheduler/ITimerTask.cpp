#include "modes/scheduler/ITimerTask.h"

CTimerDate ITimerTask::GetDate() const {
  std::lock_guard lock(mutex_);
  return date_;
}

void ITimerTask::SetDate(const CTimerDate& date) {
  std::lock_guard lock(mutex_);
  date_ = date;
}

bool ITimerTask::TryBeginRun(const CTimerDate& runDate, std::uint64_t steadyStartMs, std::uint64_t lengthMs) {
  std::lock_guard lock(mutex_);
  if (runUnderWay_) return false;
  runUnderWay_ = true;
  started_ = false;
  done_.exchange(false);
  runDate_ = runDate;
  runSteadyStartMs_ = steadyStartMs;
  runLengthMs_ = lengthMs;
  return true;
}

bool ITimerTask::HasLastedItsLength(std::uint64_t steadyNowMs) const {
  std::lock_guard lock(mutex_);
  return steadyNowMs >= runSteadyStartMs_ && steadyNowMs - runSteadyStartMs_ >= runLengthMs_;
}

bool ITimerTask::EnterStart() {
  std::lock_guard lock(mutex_);
  if (done_.load()) return false;
  started_ = true;
  return true;
}

bool ITimerTask::HasStarted() const {
  std::lock_guard lock(mutex_);
  return started_;
}

CTimerDate ITimerTask::GetRunDate() const {
  std::lock_guard lock(mutex_);
  return runDate_;
}

void ITimerTask::RequestStop() {
  bool stopStart = false;
  {
    std::lock_guard lock(mutex_);
    if (done_.exchange(true)) return;
    stopStart = started_;
  }
  if (stopStart) Stop();
}

void ITimerTask::EndRun() {
  {
    std::lock_guard lock(mutex_);
    runUnderWay_ = false;
  }
  runEnded_.notify_all();
}

void ITimerTask::WaitForRunEnd() {
  std::unique_lock lock(mutex_);
  runEnded_.wait(lock, [this] { return !runUnderWay_; });
}

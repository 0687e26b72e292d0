#pragma once
// A job the scheduler starts at the start of its span and asks to stop once the span has ended.
// Always held by std::shared_ptr: the store, the collected lists and the run's thread share it.
//
// One run at a time: a run begins when a scheduling pass finds the job due and ends when Start
// returns on the run's own thread. The run keeps its own copy of the span it was started for, so
// that the job's queued date may move on (an every-day job is queued for the next day while its
// run still goes on).
//
// Threading: Start is called on the run's own thread; Stop on the thread that asks for the stop
// (the scheduler's worker, or a caller of RemoveTask or Shutdown), with no scheduler lock held.
// Stop may arrive just as Start is being entered: it must make such a Start end soon too. A run
// that is asked to stop before its Start was entered never calls Start. Everything else is
// thread-safe.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "modes/scheduler/CTimerDate.h"

class ITimerTask {
 public:
  ITimerTask() = default;
  ITimerTask(const ITimerTask&) = delete;
  ITimerTask& operator=(const ITimerTask&) = delete;
  virtual ~ITimerTask() = default;

  // Performs the job and may block for the whole run; its return ends the run.
  virtual void Start() = 0;
  // Asks the running Start to end and returns without waiting for the end.
  virtual void Stop() = 0;
  // Spans of the job that ended before a pass could start them (the machine slept, or the clock
  // jumped ahead), oldest first; none of them was started. Called on the scheduler's worker with
  // no scheduler lock held, after the job left the queue or, every day, moved on to its first span
  // that has not ended (GetDate gives it).
  virtual void Missed(const std::vector<CTimerDate>& spans) = 0;

  // The span the job is queued under (the store writes it when it queues or moves the job).
  CTimerDate GetDate() const;
  // Whether the current run has been asked to stop; cleared when a run begins.
  bool IsDone() const { return done_.load(); }
  // The span the current (or last) run was started for; it stays while the queued date moves on.
  CTimerDate GetRunDate() const;

 private:
  friend class CTimerTaskArray;
  friend class CTimerTaskMgr;

  void SetDate(const CTimerDate& date);
  // False, changing nothing, while an earlier run is still under way. `lengthMs` is what remains of
  // the span at `steadyStartMs`.
  bool TryBeginRun(const CTimerDate& runDate, std::uint64_t steadyStartMs, std::uint64_t lengthMs);
  // Whether the run has lasted its length on the steady clock.
  bool HasLastedItsLength(std::uint64_t steadyNowMs) const;
  // False when the run was asked to stop before Start could be entered.
  bool EnterStart();
  bool HasStarted() const;
  // Asks the current run to stop, once per run; Stop is called only after Start was entered.
  void RequestStop();
  void EndRun();
  // Returns at once when no run is under way.
  void WaitForRunEnd();

  mutable std::mutex mutex_;
  std::condition_variable runEnded_;
  CTimerDate date_;
  CTimerDate runDate_;
  std::uint64_t runSteadyStartMs_ = 0;
  std::uint64_t runLengthMs_ = 0;
  bool runUnderWay_ = false;
  bool started_ = false;
  std::atomic<bool> done_{false};  // changed under mutex_, read without it
};

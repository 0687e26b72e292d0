#pragma once
// The scheduler's store: queued jobs not yet started (pending) and jobs whose run has begun and
// not yet ended (running), each keyed by span, where spans that overlap or touch are one key.
//
// Threading: every operation may be called from any thread and takes the store lock itself. No
// operation holds that lock while it calls Start or Stop or waits for a run: it copies the shared
// references it needs, unlocks, then acts. RemoveTask and Shutdown wait for runs to end, so they
// must not be called from a job's own Start.
#include <memory>
#include <mutex>
#include <vector>

#include "modes/scheduler/CTimerDate.h"
#include "modes/scheduler/CTimerTaskMap.h"
#include "modes/scheduler/ITimerTask.h"
#include "modes/scheduler/timer_clock.h"

class CTimerTaskArray {
 public:
  using TaskPtr = std::shared_ptr<ITimerTask>;

  explicit CTimerTaskArray(TimerClock clock = LocalClock);
  CTimerTaskArray(const CTimerTaskArray&) = delete;
  CTimerTaskArray& operator=(const CTimerTaskArray&) = delete;

  // The job stored under a span colliding with the date, pending first; empty when none.
  TaskPtr GetTask(const CTimerDate& date);
  // Queues the job under the date, rolling an every-day date to today first (the caller sees the
  // rolled date, also when the job is refused). Refused when a pending span collides with the
  // date, when some running span does not end before it starts, or for an empty job; a refused
  // job is not kept.
  bool AddTask(CTimerDate& date, const TaskPtr& task);
  // Takes the job off the queue. When the date names a run and no pending entry, asks the run to
  // stop and returns once it has ended. False when the date is neither pending nor running.
  bool RemoveTask(const CTimerDate& date);
  // Empties the queue, asks every run to stop and waits until each has ended; running entries
  // leave as their runs end. Always 1.
  int Shutdown();
  int GetCount();
  // Erases the date from both maps without stopping anything. Always 1.
  int EraseTask(const CTimerDate& date);
  // Moves the pending entry under the date to the first day after it whose span collides with
  // no other pending span; false when the date is not pending.
  bool RequeueNextDay(const CTimerDate& date);
  // Takes the pending entry under the date, whose span has ended by `now` (the scheduler's count),
  // off the queue; an every-day one comes back on its first day whose span ends after `now` and
  // collides with no other pending span. Appends the spans passed over that had ended, the date's
  // own first. The job; empty, appending nothing, when the date is not pending.
  TaskPtr TakeEnded(const CTimerDate& date, std::uint64_t now, std::vector<CTimerDate>& ended);
  // Appends every running job in span order; true when the vector holds at least one.
  bool GetRunningTasks(std::vector<TaskPtr>& out);

 protected:
  SYSTEMTIME Now() const { return clock_(); }
  // Erases a run's entry when it still belongs to that job (the run's end).
  void EraseRun(const CTimerDate& runDate, const TaskPtr& task);

  std::mutex lock_;
  CTimerTaskMap pending_;
  CTimerTaskMap running_;

 private:
  const TimerClock clock_;
};

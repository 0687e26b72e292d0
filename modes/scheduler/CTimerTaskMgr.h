#pragma once
// The scheduler: a worker thread that wakes every interval (250 ms), starts each pending job whose
// span has begun and not yet ended on a thread of its own, and asks each run to stop once it has
// lasted what remained of its span when it began (on the steady clock) or the wall clock has
// passed its span's end, whichever comes first. A pending span that ended before any pass saw it
// running (the machine slept, the clock jumped) is never started: the job is told it missed it.
// After a run's Start returns, its entry leaves the store and the task-ended callback is called
// with the run's span.
//
// Threading: the store operations are thread-safe (see CTimerTaskArray). The worker lock guards
// the running flag and the interval, the callback lock the callback, which runs on the run's
// thread under that lock only. The destructor ends the worker, which stops every run and waits
// for it, then joins every run's thread; it must not be called from a job's Start or from the
// callback.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "modes/scheduler/CTimerDate.h"
#include "modes/scheduler/CTimerTaskArray.h"
#include "modes/scheduler/RunThreadSet.h"

class CTimerTaskMgr : public CTimerTaskArray {
 public:
  using TaskEndCallback = std::function<void(CTimerDate date, void* context)>;

  static constexpr std::int64_t kDefaultIntervalMs = 250;

  // Starts the worker; its first pass comes one interval later.
  explicit CTimerTaskMgr(TimerClock clock = LocalClock, SteadyClock steady = SteadyMs);
  ~CTimerTaskMgr();

  // Starts the worker unless it was stopped or already exists; whether a worker exists.
  bool StartWorker();
  // Tells the worker to stop every run and end.
  void StopWorker();
  bool IsRunning();
  std::int64_t GetInterval();
  void SetTaskEndCallback(TaskEndCallback callback);
  // The span of the first run in span order; a zero date when nothing runs.
  CTimerDate GetRunningDate();
  // A pass's first step: every pending job whose span has begun and not ended and collides with no
  // run begins a run under its pending span, unless its previous run is still under way; a
  // one-time job leaves the queue, an every-day job moves to its next free day, and a job removed
  // meanwhile has its run end without starting. A pending span already ended is missed instead
  // (see TakeEnded and ITimerTask::Missed). True when the vector holds at least one job.
  bool CollectDueTasks(std::vector<TaskPtr>& out);

 private:
  void WorkerLoop();
  void StartDueTasks();
  // Asks each started run that has lasted its length, or whose span the wall clock has passed, to
  // stop: a wall clock set back does not hold a run beyond its length.
  void StopEndedTasks();
  void RunTaskThread(CTimerDate runDate, TaskPtr task);

  std::mutex workerLock_;
  std::condition_variable workerWake_;
  int workerRunning_ = 1;  // 0 tells the worker to end
  std::int64_t interval_ = kDefaultIntervalMs;
  const SteadyClock steady_;
  std::unique_ptr<std::thread> worker_;
  std::mutex callbackLock_;
  TaskEndCallback taskEnded_;
  RunThreadSet runThreads_;
};

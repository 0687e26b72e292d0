#pragma once
// The scheduler: a worker thread that wakes every interval (250 ms), starts each pending job whose
// span has begun on a thread of its own, and asks each run whose span has ended to stop. After a
// run's Start returns, its entry leaves the store and the task-ended callback is called with the
// run's span.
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
  explicit CTimerTaskMgr(TimerClock clock = LocalClock);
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
  // A pass's first step: every pending job whose span has begun (or passed) and collides with no
  // run begins a run under its pending span, unless its previous run is still under way; a
  // one-time job leaves the queue, an every-day job moves to its next free day, and a job removed
  // meanwhile has its run end without starting. True when the vector holds at least one job.
  bool CollectDueTasks(std::vector<TaskPtr>& out);

 private:
  void WorkerLoop();
  void StartDueTasks();
  // Asks each started run whose own span has ended to stop; a run whose span lies ahead of the
  // clock (the clock was set back) has not ended.
  void StopEndedTasks();
  void RunTaskThread(CTimerDate runDate, TaskPtr task);

  std::mutex workerLock_;
  std::condition_variable workerWake_;
  int workerRunning_ = 1;  // 0 tells the worker to end
  std::int64_t interval_ = kDefaultIntervalMs;
  std::unique_ptr<std::thread> worker_;
  std::mutex callbackLock_;
  TaskEndCallback taskEnded_;
  RunThreadSet runThreads_;
};

#include "modes/scheduler/CTimerTaskMgr.h"

#include <chrono>

namespace {

// A span of which nothing remains to record; its end instant is no recording either.
bool NothingRemains(const CTimerDate& date, std::uint64_t now) { return now >= date.GetEndFileTime(); }

std::uint64_t RemainingMs(const CTimerDate& date, std::uint64_t now) {
  const std::uint64_t start = date.GetStartFileTime();
  const std::uint64_t from = now > start ? now : start;
  return (date.GetEndFileTime() - from) / CTimerDate::kUnitsPerMillisecond;
}

}  // namespace

CTimerTaskMgr::CTimerTaskMgr(TimerClock clock, SteadyClock steady)
    : CTimerTaskArray(std::move(clock)), steady_(std::move(steady)) {
  StartWorker();
}

CTimerTaskMgr::~CTimerTaskMgr() {
  StopWorker();
  if (worker_ && worker_->joinable()) worker_->join();
  runThreads_.JoinAll();
}

bool CTimerTaskMgr::StartWorker() {
  std::lock_guard lock(workerLock_);
  if (workerRunning_ && !worker_) worker_ = std::make_unique<std::thread>([this] { WorkerLoop(); });
  return worker_ != nullptr;
}

void CTimerTaskMgr::StopWorker() {
  {
    std::lock_guard lock(workerLock_);
    workerRunning_ = 0;
  }
  workerWake_.notify_all();
}

bool CTimerTaskMgr::IsRunning() {
  std::lock_guard lock(workerLock_);
  return workerRunning_ != 0;
}

std::int64_t CTimerTaskMgr::GetInterval() {
  std::lock_guard lock(workerLock_);
  return interval_;
}

void CTimerTaskMgr::SetTaskEndCallback(TaskEndCallback callback) {
  std::lock_guard lock(callbackLock_);
  taskEnded_ = std::move(callback);
}

CTimerDate CTimerTaskMgr::GetRunningDate() {
  std::lock_guard lock(lock_);
  const auto& runs = running_.GetEntries();
  return runs.empty() ? CTimerDate{} : runs.begin()->first;
}

bool CTimerTaskMgr::CollectDueTasks(std::vector<TaskPtr>& out) {
  if (GetCount() == 0) return false;
  const std::uint64_t now = FileTimeValueOf(Now());
  const std::uint64_t steadyNow = steady_();
  const std::size_t firstNew = out.size();
  std::vector<CTimerDate> begun;
  std::vector<CTimerDate> ended;
  {
    std::lock_guard lock(lock_);
    for (const auto& [date, task] : pending_.GetEntries()) {
      // Later keys start later still.
      if (date.CompareTimeValue(now) == CTimerDate::kTimeBeforeStart) break;
      if (NothingRemains(date, now)) {
        ended.push_back(date);
        continue;
      }
      if (running_.Collides(date) || !task->TryBeginRun(date, steadyNow, RemainingMs(date, now))) continue;
      running_.Insert(date, task);
      out.push_back(task);
      begun.push_back(date);
    }
  }
  for (const CTimerDate& date : ended) {
    std::vector<CTimerDate> missed;
    if (const TaskPtr task = TakeEnded(date, now, missed)) task->Missed(missed);
  }
  const auto takePending = [this](const CTimerDate& date) {
    std::lock_guard lock(lock_);
    return pending_.Take(date) != nullptr;
  };
  for (std::size_t i = 0; i < begun.size(); ++i) {
    const bool wasQueued = begun[i].everyday ? RequeueNextDay(begun[i]) : takePending(begun[i]);
    // Removed meanwhile: its Start has not been entered, so the run ends without starting.
    if (!wasQueued) out[firstNew + i]->RequestStop();
  }
  return !out.empty();
}

void CTimerTaskMgr::StartDueTasks() {
  std::vector<TaskPtr> due;
  if (!CollectDueTasks(due)) return;
  for (const TaskPtr& task : due) {
    runThreads_.Launch([this, runDate = task->GetRunDate(), task] { RunTaskThread(runDate, task); });
  }
}

void CTimerTaskMgr::StopEndedTasks() {
  std::vector<TaskPtr> runs;
  if (!GetRunningTasks(runs)) return;
  const std::uint64_t now = FileTimeValueOf(Now());
  const std::uint64_t steadyNow = steady_();
  for (const TaskPtr& run : runs) {
    // A run not yet in its Start is looked at again in the next pass.
    if (run->IsDone() || !run->HasStarted()) continue;
    if (NothingRemains(run->GetRunDate(), now) || run->HasLastedItsLength(steadyNow)) run->RequestStop();
  }
}

void CTimerTaskMgr::WorkerLoop() {
  for (;;) {
    {
      std::unique_lock lock(workerLock_);
      workerWake_.wait_for(lock, std::chrono::milliseconds(interval_), [this] { return workerRunning_ == 0; });
      if (workerRunning_ == 0) break;
    }
    StartDueTasks();
    StopEndedTasks();
    runThreads_.JoinFinished();
  }
  Shutdown();
}

void CTimerTaskMgr::RunTaskThread(CTimerDate runDate, TaskPtr task) {
  if (task->EnterStart()) task->Start();
  EraseRun(runDate, task);
  {
    std::lock_guard lock(callbackLock_);
    if (taskEnded_) taskEnded_(runDate, nullptr);
  }
  task->EndRun();
}

#include "modes/scheduler/CTimerTaskArray.h"

CTimerTaskArray::CTimerTaskArray(TimerClock clock) : clock_(std::move(clock)) {}

CTimerTaskArray::TaskPtr CTimerTaskArray::GetTask(const CTimerDate& date) {
  std::lock_guard lock(lock_);
  if (TaskPtr task = pending_.Find(date)) return task;
  return running_.Find(date);
}

bool CTimerTaskArray::AddTask(CTimerDate& date, const TaskPtr& task) {
  std::lock_guard lock(lock_);
  if (date.everyday) date.RollToToday(Now());
  if (!task || pending_.Collides(date) || !running_.AllEndBefore(date)) return false;
  pending_.Insert(date, task);
  task->SetDate(date);
  return true;
}

bool CTimerTaskArray::RemoveTask(const CTimerDate& date) {
  TaskPtr wasPending;
  TaskPtr run;
  {
    std::lock_guard lock(lock_);
    wasPending = pending_.Take(date);
    run = running_.Find(date);
  }
  if (run && !wasPending) {
    run->RequestStop();
    run->WaitForRunEnd();
  }
  return wasPending || run;
}

int CTimerTaskArray::Shutdown() {
  std::vector<TaskPtr> runs;
  {
    std::lock_guard lock(lock_);
    pending_.Clear();
    for (const auto& [runDate, task] : running_.GetEntries()) runs.push_back(task);
  }
  for (const TaskPtr& run : runs) {
    run->RequestStop();
    run->WaitForRunEnd();
  }
  return 1;
}

int CTimerTaskArray::GetCount() {
  std::lock_guard lock(lock_);
  return pending_.GetSize() + running_.GetSize();
}

int CTimerTaskArray::EraseTask(const CTimerDate& date) {
  std::lock_guard lock(lock_);
  pending_.Take(date);
  running_.Take(date);
  return 1;
}

bool CTimerTaskArray::RequeueNextDay(const CTimerDate& date) {
  std::lock_guard lock(lock_);
  TaskPtr task = pending_.Take(date);
  if (!task) return false;
  CTimerDate next = date;
  do {
    next.AddDay();
  } while (pending_.Collides(next));
  pending_.Insert(next, task);
  task->SetDate(next);
  return true;
}

CTimerTaskArray::TaskPtr CTimerTaskArray::TakeEnded(const CTimerDate& date, std::uint64_t now,
                                                    std::vector<CTimerDate>& ended) {
  std::lock_guard lock(lock_);
  TaskPtr task = pending_.Take(date);
  if (!task) return nullptr;
  ended.push_back(date);
  if (!date.everyday) return task;
  CTimerDate next = date;
  for (;;) {
    next.AddDay();
    if (next.GetEndFileTime() <= now) {
      ended.push_back(next);
    } else if (!pending_.Collides(next)) {
      break;
    }
  }
  pending_.Insert(next, task);
  task->SetDate(next);
  return task;
}

bool CTimerTaskArray::GetRunningTasks(std::vector<TaskPtr>& out) {
  std::lock_guard lock(lock_);
  for (const auto& [runDate, task] : running_.GetEntries()) out.push_back(task);
  return !out.empty();
}

void CTimerTaskArray::EraseRun(const CTimerDate& runDate, const TaskPtr& task) {
  std::lock_guard lock(lock_);
  if (running_.Find(runDate) == task) running_.Take(runDate);
}

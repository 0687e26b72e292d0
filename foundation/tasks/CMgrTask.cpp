#include "foundation/tasks/CMgrTask.h"

#include <sstream>
#include <utility>

#include "platform/win32/core/debug.h"
#include "platform/win32/core/windows.h"

namespace {

constexpr const wchar_t* kJoinLinePrefix = L"线程取消： id ";
constexpr const wchar_t* kRunThrewLine =
    L"CMgrTask: a task's Run ended with an exception; the task was taken off the list\n";

}  // namespace

CMgrTask::CMgrTask(int maximum) { counters_.maximum = maximum < 1 ? 1 : maximum; }

CMgrTask::~CMgrTask() { CancelAll(); }

void CMgrTask::AddTask(const std::wstring& name, TaskPtr task) {
  {
    std::lock_guard lock(tasksMutex_);
    // Looked up and added in one step, so two threads adding one name cannot both get in.
    if (tasks_.IndexOf(name) >= 0) return;
    tasks_.Set(name, std::move(task));
  }
  // Only now, with the task listed: a worker deciding to leave meanwhile either sees the task or
  // has already counted itself out, so that this call starts a new one.
  StartWorker();
}

bool CMgrTask::HasTask(const std::wstring& name) {
  std::lock_guard lock(tasksMutex_);
  return tasks_.IndexOf(name) >= 0;
}

size_t CMgrTask::GetTaskCount() {
  std::lock_guard lock(tasksMutex_);
  return tasks_.Size();
}

CMgrTask::TaskPtr CMgrTask::GetTaskAt(size_t index) {
  std::lock_guard lock(tasksMutex_);
  return index < tasks_.Size() ? tasks_.At(index) : TaskPtr();
}

std::vector<std::wstring> CMgrTask::GetTaskNames() {
  std::lock_guard lock(tasksMutex_);
  return tasks_.Keys();
}

int CMgrTask::GetTaskState(const std::wstring& name) {
  std::lock_guard lock(tasksMutex_);
  const TaskPtr& task = tasks_.Get(name);
  return task ? task->GetState() : -1;
}

CMgrTask::TaskPtr CMgrTask::FindTaskByState(int bits) {
  std::lock_guard lock(tasksMutex_);
  for (size_t i = 0; i < tasks_.Size(); ++i) {
    const TaskPtr& task = tasks_.At(i);
    if (task && task->HasState(bits)) return task;
  }
  return TaskPtr();
}

int CMgrTask::GetActiveCount() {
  const int listed = static_cast<int>(GetTaskCount());
  std::lock_guard lock(counters_.mutex);
  return listed + counters_.running - counters_.alive;
}

bool CMgrTask::IsBusy() {
  std::lock_guard lock(counters_.mutex);
  return counters_.running >= 1 || counters_.alive - counters_.running >= 1;
}

bool CMgrTask::CancelTaskByName(const std::wstring& name) { return CancelByName(name, false, 0); }

bool CMgrTask::CancelTaskByNameWithCode(const std::wstring& name, int code) {
  return CancelByName(name, true, code);
}

bool CMgrTask::CancelByName(const std::wstring& name, bool withCode, int code) {
  TaskPtr task;
  if (!LookUp(name, task)) return false;
  if (task) {
    RequestStop(task);
    CancelTask(task, withCode, code);
  }
  return true;
}

bool CMgrTask::CancelAll(bool join) {
  CancelAllTasks(false, 0);
  if (join) JoinAndClear();
  return true;
}

bool CMgrTask::CancelAllWithCode(bool join, int code) {
  CancelAllTasks(true, code);
  if (join) JoinAndClear();
  return true;
}

void CMgrTask::CancelAllTasks(bool withCode, int code) {
  // Every listed task is taken off the queue before any Stop is called: walking the live list
  // and stopping one task at a time would let a worker freed by one Stop start the next queued
  // task, or skip a task that moved down when a finished one left.
  std::vector<TaskPtr> listed = ListedTasks();
  for (const TaskPtr& task : listed) {
    if (task) RequestStop(task);
  }
  for (const TaskPtr& task : listed) {
    if (task) CancelTask(task, withCode, code);
  }
}

void CMgrTask::JoinAndClear() {
  JoinWorkers();
  JNVector<std::wstring, TaskPtr> cleared;
  {
    std::lock_guard lock(tasksMutex_);
    std::swap(cleared, tasks_);
  }
  // The pool's references go here, outside the lock.
}

bool CMgrTask::SuspendTaskByName(const std::wstring& name) {
  TaskPtr task;
  if (!LookUp(name, task)) return false;
  if (!task || !RequestSuspend(task)) return true;
  SuspendTask(task);
  int parked;
  {
    std::lock_guard lock(counters_.mutex);
    parked = counters_.alive - counters_.running;
  }
  // Let the queued tasks go on beside the suspended one.
  if (static_cast<int>(GetTaskCount()) != parked) StartWorker();
  return true;
}

bool CMgrTask::ResumeTaskByName(const std::wstring& name) {
  TaskPtr task;
  if (!LookUp(name, task)) return false;
  if (!task || !RequestResume(task)) return true;
  ResumeTask(task);
  // A task suspended before it ran is queued again and needs a worker of its own.
  FillWorkers();
  return true;
}

bool CMgrTask::SuspendAll() {
  for (const TaskPtr& task : ListedTasks()) {
    if (task) RequestSuspend(task);
  }
  StartWorker();
  return true;
}

bool CMgrTask::ResumeAll() {
  for (const TaskPtr& task : ListedTasks()) {
    if (task && RequestResume(task)) StartWorker();
  }
  return true;
}

void CMgrTask::JoinWorkers() {
  for (;;) {
    std::unique_ptr<std::thread> worker;
    {
      std::lock_guard lock(workersMutex_);
      if (workers_.empty()) return;
      worker = std::move(workers_.front());
      workers_.erase(workers_.begin());
    }
    std::wostringstream line;
    line << kJoinLinePrefix << worker->get_id() << L'\n';
    OutputDebugStringW(line.str().c_str());
    if (worker->joinable()) worker->join();
  }
}

void CMgrTask::RemoveTaskByName(const std::wstring& name) {
  TaskPtr removed;  // released after the unlock, in case it is the last reference
  std::lock_guard lock(tasksMutex_);
  const int position = tasks_.IndexOf(name);
  if (position < 0) return;
  removed = tasks_.At(static_cast<size_t>(position));
  tasks_.RemoveAt(static_cast<size_t>(position));
}

void CMgrTask::RemoveTask(const TaskPtr& task) {
  std::lock_guard lock(tasksMutex_);
  for (size_t i = 0; i < tasks_.Size(); ++i) {
    if (tasks_.At(i) == task) {
      tasks_.RemoveAt(i);
      return;
    }
  }
}

void CMgrTask::SetNotifyWnd(HWND hwnd) {
  std::lock_guard lock(notifyMutex_);
  notifyWnd_ = hwnd;
}

void CMgrTask::SetNotifyParam(std::shared_ptr<void> param) {
  {
    std::lock_guard lock(notifyMutex_);
    notifyParam_.swap(param);
  }
  // `param` now holds the old one, released here outside the lock.
}

bool CMgrTask::StartWorker() {
  {
    std::lock_guard lock(counters_.mutex);
    if (counters_.running >= counters_.maximum) return false;
    ++counters_.running;
    ++counters_.alive;
  }
  try {
    // Under the worker-list mutex, so a concurrent join cannot miss the new thread.
    std::lock_guard lock(workersMutex_);
    workers_.reserve(workers_.size() + 1);
    workers_.push_back(std::make_unique<std::thread>(&CMgrTask::WorkerLoop, this));
  } catch (...) {
    // No thread was made: take back the count made for it.
    std::lock_guard lock(counters_.mutex);
    --counters_.running;
    --counters_.alive;
    throw;
  }
  return true;
}

void CMgrTask::WorkerLoop() {
  CStateUtil left;
  for (;;) {
    {
      std::lock_guard lock(counters_.mutex);
      if (counters_.running > counters_.maximum) {
        left = LeaveLocked();
        break;
      }
    }
    if (TaskPtr task = FindTaskByState(ITask::kResumeRequested)) {
      ResumeTask(task);
      continue;
    }
    if (TaskPtr task = FindTaskByState(ITask::kQueued)) {
      RunTask(task);
      continue;
    }
    // Deciding to leave and counting out in one step: whoever adds work after this sees the
    // lowered count and starts a worker itself.
    std::lock_guard lock(counters_.mutex);
    if (!HasPendingWork()) {
      left = LeaveLocked();
      break;
    }
  }
  if (left.HasState(kNoneRunning)) PostNotify(WM_TASKMGR_IDLE);
  if (left.HasState(kNoneAlive)) PostNotify(WM_TASKMGR_EXIT);
}

CStateUtil CMgrTask::LeaveLocked() {
  --counters_.running;
  --counters_.alive;
  CStateUtil result;
  if (counters_.running <= 0) result.AddState(kNoneRunning);
  if (counters_.alive <= 0) result.AddState(kNoneAlive);
  return result;
}

void CMgrTask::AddRunning(int delta) {
  std::lock_guard lock(counters_.mutex);
  counters_.running += delta;
}

bool CMgrTask::RunningBelowMaximum() {
  std::lock_guard lock(counters_.mutex);
  return counters_.running < counters_.maximum;
}

bool CMgrTask::HasPendingWork() {
  return FindTaskByState(ITask::kResumeRequested) || FindTaskByState(ITask::kQueued);
}

void CMgrTask::RunTask(const TaskPtr& task) {
  {
    std::lock_guard lock(*task);
    // Another worker took it first, or a stop or suspension took it off the queue; either way
    // the list is not this worker's to change.
    if (!task->HasState(ITask::kQueued)) return;
    task->RemoveState(ITask::kQueued);
    task->AddState(ITask::kRunning);
  }
  try {
    task->RunHere();
  } catch (...) {
    // An exception must not end the process from a worker thread.
    OutputDebugStringW(kRunThrewLine);
  }
  {
    // A suspension that Run never reached is carried out here: the worker counts as parked, so
    // it must not go on to other tasks until the task is resumed or cancelled.
    std::unique_lock lock(task->mutex_);
    task->ParkWhileSuspended(lock);
    task->runEnded_ = true;
  }
  RemoveTask(task);
}

bool CMgrTask::RequestStop(const TaskPtr& task) {
  std::lock_guard lock(*task);
  if (task->HasState(ITask::kRunning)) {
    task->AddState(ITask::kStopRequested);
    return true;
  }
  task->RemoveState(ITask::kQueued);
  task->AddState(ITask::kStopRequested);
  RemoveTask(task);
  return false;
}

void CMgrTask::CancelTask(const TaskPtr& task, bool withCode, int code) {
  bool stopRequested = false;
  bool wasSuspended = false;
  {
    std::lock_guard lock(*task);
    stopRequested = task->HasState(ITask::kStopRequested);
    if (stopRequested) {
      if (task->HasState(ITask::kSuspended)) {
        wasSuspended = true;
        task->RemoveState(ITask::kSuspended);
        task->AddState(ITask::kResumed);
      }
      task->RemoveState(ITask::kStopRequested);
      task->AddState(ITask::kStopped);
    }
  }
  if (wasSuspended) {
    AddRunning(1);
    task->Resume();
  }
  if (!stopRequested) return;
  if (withCode) {
    task->StopWithCode(code);
  } else {
    task->Stop();
  }
}

bool CMgrTask::RequestSuspend(const TaskPtr& task) {
  std::lock_guard lock(*task);
  if (!task->HasState(ITask::kRunning)) {
    task->RemoveState(ITask::kQueued);
    return false;
  }
  if (task->HasState(ITask::kResumeRequested)) {
    task->RemoveState(ITask::kResumeRequested);
    return false;
  }
  const int blocking = ITask::kStopRequested | ITask::kStopped | ITask::kSuspended;
  if ((task->GetState() & blocking) != 0 || task->runEnded_) return false;
  task->AddState(ITask::kSuspendRequested);
  return true;
}

void CMgrTask::SuspendTask(const TaskPtr& task) {
  {
    std::lock_guard lock(*task);
    if (!task->HasState(ITask::kSuspendRequested) || task->runEnded_) return;
    task->RemoveState(ITask::kSuspendRequested);
    task->AddState(ITask::kSuspended);
  }
  // The worker parks at the task's next check; from now on it no longer counts as running.
  AddRunning(-1);
}

bool CMgrTask::RequestResume(const TaskPtr& task) {
  {
    std::lock_guard lock(*task);
    if (!task->HasState(ITask::kStopRequested)) {
      if (!task->HasState(ITask::kRunning)) {
        task->AddState(ITask::kQueued);
      } else if (task->HasState(ITask::kSuspendRequested)) {
        task->RemoveState(ITask::kSuspendRequested);
      } else if (task->HasState(ITask::kSuspended)) {
        task->AddState(ITask::kResumeRequested);
      }
    }
  }
  return RunningBelowMaximum();
}

void CMgrTask::ResumeTask(const TaskPtr& task) {
  {
    std::lock_guard lock(*task);
    if (!task->HasState(ITask::kResumeRequested)) return;
    task->RemoveState(ITask::kResumeRequested | ITask::kSuspended);
    task->AddState(ITask::kResumed);
  }
  AddRunning(1);
  task->Resume();
}

void CMgrTask::FillWorkers() {
  while (FindTaskByState(ITask::kQueued) && StartWorker()) {
  }
}

bool CMgrTask::LookUp(const std::wstring& name, TaskPtr& task) {
  std::lock_guard lock(tasksMutex_);
  const int position = tasks_.IndexOf(name);
  if (position < 0) return false;
  task = tasks_.At(static_cast<size_t>(position));
  return true;
}

std::vector<CMgrTask::TaskPtr> CMgrTask::ListedTasks() {
  std::lock_guard lock(tasksMutex_);
  std::vector<TaskPtr> listed;
  listed.reserve(tasks_.Size());
  for (size_t i = 0; i < tasks_.Size(); ++i) listed.push_back(tasks_.At(i));
  return listed;
}

void CMgrTask::PostNotify(UINT message) {
  HWND hwnd;
  std::shared_ptr<void> param;
  {
    std::lock_guard lock(notifyMutex_);
    hwnd = notifyWnd_;
    param = notifyParam_;
  }
  if (hwnd == nullptr || !IsWindow(hwnd)) return;
  PostMessageW(hwnd, message, reinterpret_cast<WPARAM>(param.get()), reinterpret_cast<LPARAM>(this));
}

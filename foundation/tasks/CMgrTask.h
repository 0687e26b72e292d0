#pragma once
// A pool of named background tasks. Worker threads start on demand, take the queued tasks in
// order of adding and leave when nothing is left; at most `maximum` workers run tasks at once (a
// worker parked in a suspended task does not count), so with the default of one the tasks of a
// pool run strictly in turn. A task is listed from AddTask until its Run returns or it is
// cancelled before running; its name can be used again afterwards.
//
// Threading: every operation may be called from any thread, except CancelAll and CancelAllWithCode
// with join, JoinWorkers and the destructor, which join the workers and so must not be called
// from a task running in this pool. Run, Stop, StopWithCode, PostMessageW and joins are called
// with no pool lock held. Lock order: a task's mutex, or the counter mutex, before the task-list
// mutex; no other two are held together.
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/state/CStateUtil.h"
#include "foundation/tasks/ITask.h"
#include "foundation/tasks/JNVector.h"
#include "platform/win32/core/types.h"

// Posted to the notify window: wParam the notify parameter's raw pointer, lParam the pool.
inline constexpr UINT WM_TASKMGR_IDLE = 1956;  // no worker is running a task any more
inline constexpr UINT WM_TASKMGR_EXIT = 1957;  // no worker is alive any more

class CMgrTask {
 public:
  using TaskPtr = std::shared_ptr<ITask>;

  // Values below 1 are taken as 1.
  explicit CMgrTask(int maximum = 1);
  CMgrTask(const CMgrTask&) = delete;
  CMgrTask& operator=(const CMgrTask&) = delete;
  ~CMgrTask();

  // Ignored (the given task is only released) while a task of that name is listed.
  void AddTask(const std::wstring& name, TaskPtr task);
  bool HasTask(const std::wstring& name);
  size_t GetTaskCount();
  TaskPtr GetTaskAt(size_t index);  // empty when out of range
  std::vector<std::wstring> GetTaskNames();  // in name order
  // -1 for an empty stored pointer; an absent name throws JNVector's Get text.
  int GetTaskState(const std::wstring& name);
  TaskPtr FindTaskByState(int bits);  // the first listed task holding all the bits
  int GetActiveCount();
  bool IsBusy();

  bool CancelTaskByName(const std::wstring& name);
  bool CancelTaskByNameWithCode(const std::wstring& name, int code);
  // With join, waits for the workers and empties the list; without, only stops every task (each
  // taken off the queue first), for a caller that must not wait for a running one.
  bool CancelAll(bool join = true);
  bool CancelAllWithCode(bool join, int code);
  bool SuspendTaskByName(const std::wstring& name);
  bool ResumeTaskByName(const std::wstring& name);
  bool SuspendAll();
  bool ResumeAll();
  void JoinWorkers();
  void RemoveTaskByName(const std::wstring& name);
  void RemoveTask(const TaskPtr& task);

  void SetNotifyWnd(HWND hwnd);
  void SetNotifyParam(std::shared_ptr<void> param);

 private:
  // Bits of a counter update's result.
  static constexpr int kNoneRunning = 0x1;
  static constexpr int kNoneAlive = 0x2;

  struct Counters {
    std::mutex mutex;
    int alive = 0;    // workers inside their loop, parked ones included
    int running = 0;  // alive workers not parked in a suspended task
    int maximum = 1;
  };

  // Counts a new worker in and starts it when fewer than the maximum are running. The worker
  // is counted before its thread exists, so a second caller never starts one too many.
  bool StartWorker();
  void WorkerLoop();
  // With the counter mutex held: counts a leaving worker out.
  CStateUtil LeaveLocked();
  void AddRunning(int delta);
  bool RunningBelowMaximum();
  bool HasPendingWork();
  void RunTask(const TaskPtr& task);
  bool RequestStop(const TaskPtr& task);
  void CancelTask(const TaskPtr& task, bool withCode, int code);
  bool CancelByName(const std::wstring& name, bool withCode, int code);
  void CancelAllTasks(bool withCode, int code);
  // Waits for every worker, then empties the list.
  void JoinAndClear();
  bool RequestSuspend(const TaskPtr& task);
  void SuspendTask(const TaskPtr& task);
  bool RequestResume(const TaskPtr& task);
  void ResumeTask(const TaskPtr& task);
  void FillWorkers();
  // False when the name is not listed; the stored pointer may still be empty.
  bool LookUp(const std::wstring& name, TaskPtr& task);
  std::vector<TaskPtr> ListedTasks();
  void PostNotify(UINT message);

  std::mutex workersMutex_;
  // Every worker started and not yet joined, in order of start; finished ones stay until joined.
  std::vector<std::unique_ptr<std::thread>> workers_;
  Counters counters_;
  JNVector<std::wstring, TaskPtr> tasks_;
  std::mutex tasksMutex_;
  std::mutex notifyMutex_;
  HWND notifyWnd_ = nullptr;
  std::shared_ptr<void> notifyParam_;
};

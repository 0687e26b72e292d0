#pragma once
// The process-wide queue that turns posted callables into WM_MAINTHREAD_TASK messages to one
// target window (the main window), and keeps asynchronous ones until that window exists. A
// message names its record by owner id (wParam) and task id (lParam). A target that has been
// destroyed counts as none: asynchronous records wait, and a synchronous post returns only once
// its callable ran on the user-interface thread (or its owner ran, removed or detached it).
// Records that waited are delivered before any later post of theirs, in the order posted.
//
// Threading: every operation is thread-safe. HandleMessage and RunPending run on the
// user-interface thread. The queue never owns records: their owners free them.
#include <map>
#include <mutex>
#include <set>

#include "foundation/mainthread/MainThreadTaskItem.h"
#include "platform/win32/core/windows.h"

inline constexpr UINT WM_MAINTHREAD_TASK = 31027;

class CMainThreadTaskQueue {
 public:
  // The first call fixes the main (user-interface) thread.
  static CMainThreadTaskQueue& GetInstance();
  static int NextId();

  void SetTargetWnd(HWND hwnd);
  HWND GetTargetWnd() const;
  void Register(CMgrMainThreadTask* owner, bool add);
  CMgrMainThreadTask* FindOwner(int ownerId) const;
  void Post(int ownerId, MainThreadTaskItem* item, bool sync);
  void AddPending(int ownerId, MainThreadTaskItem* item);
  void RunPending();
  // The handling of WM_MAINTHREAD_TASK by a receiving window; true when it was this message.
  bool HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  bool IsMainThread() const;

 private:
  CMainThreadTaskQueue();
  // Runs one record of an owner exactly once, unless it already ran or its owner is gone.
  void RunRecord(int ownerId, int taskId);
  // The target window while it exists; null otherwise.
  HWND LiveTarget() const;
  // Whether the owner still holds the record as posted (not yet run, removed or detached).
  bool IsStillPosted(int ownerId, int taskId) const;
  void Send(int ownerId, int taskId);

  mutable std::mutex mutex_;
  const DWORD mainThreadId_;
  HWND target_ = nullptr;
  // Owner id -> task ids of the asynchronous records that wait for a target window.
  std::map<int, std::set<int>> pending_;
  std::map<int, CMgrMainThreadTask*> owners_;
};

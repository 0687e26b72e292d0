#pragma once
// The process-wide queue that turns posted callables into WM_MAINTHREAD_TASK messages to one
// target window (the main window), and keeps asynchronous ones until that window exists.
//
// Threading: every operation is thread-safe. HandleMessage and RunPending run on the
// user-interface thread. The queue never owns records: their owners free them.
#include <map>
#include <mutex>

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
  void RunRecord(int ownerId, const MainThreadTaskItem* record);

  mutable std::mutex mutex_;
  const DWORD mainThreadId_;
  HWND target_ = nullptr;
  // Owner id -> task id -> (record, sync). The sync flag is kept beside the pointer because a
  // record may be freed by its owner while it waits here; the pointer is then never followed.
  struct Pending {
    MainThreadTaskItem* record;
    bool sync;
  };
  std::map<int, std::map<int, Pending>> pending_;
  std::map<int, CMgrMainThreadTask*> owners_;
};

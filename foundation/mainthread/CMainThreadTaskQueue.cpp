#include "foundation/mainthread/CMainThreadTaskQueue.h"

#include <atomic>
#include <string>

#include "foundation/mainthread/CMgrMainThreadTask.h"
#include "platform/win32/core/debug.h"
#include "platform/win32/core/threads.h"

namespace {

constexpr DWORD kWindowPollMs = 100;
// A synchronous post from a worker waits for the main window without limit; say so now and then.
constexpr DWORD kWaitReportMs = 10000;

}  // namespace

CMainThreadTaskQueue::CMainThreadTaskQueue() : mainThreadId_(GetCurrentThreadId()) {}

CMainThreadTaskQueue& CMainThreadTaskQueue::GetInstance() {
  static CMainThreadTaskQueue queue;
  return queue;
}

int CMainThreadTaskQueue::NextId() {
  static std::atomic<int> counter{0};
  return ++counter;
}

void CMainThreadTaskQueue::SetTargetWnd(HWND hwnd) {
  std::lock_guard lock(mutex_);
  target_ = hwnd;
}

HWND CMainThreadTaskQueue::GetTargetWnd() const {
  std::lock_guard lock(mutex_);
  return target_;
}

bool CMainThreadTaskQueue::IsMainThread() const { return GetCurrentThreadId() == mainThreadId_; }

void CMainThreadTaskQueue::Register(CMgrMainThreadTask* owner, bool add) {
  std::lock_guard lock(mutex_);
  if (add) {
    owners_[owner->GetId()] = owner;
  } else {
    owners_.erase(owner->GetId());
  }
}

CMgrMainThreadTask* CMainThreadTaskQueue::FindOwner(int ownerId) const {
  std::lock_guard lock(mutex_);
  auto it = owners_.find(ownerId);
  return it == owners_.end() ? nullptr : it->second;
}

HWND CMainThreadTaskQueue::LiveTarget() const {
  HWND target = GetTargetWnd();
  return target && IsWindow(target) ? target : nullptr;
}

void CMainThreadTaskQueue::AddPending(int ownerId, MainThreadTaskItem* item) {
  std::lock_guard lock(mutex_);
  pending_[ownerId].insert(item->id);
}

void CMainThreadTaskQueue::Post(int ownerId, MainThreadTaskItem* item, bool sync) {
  // Nothing names the record before its message goes out: its id may be read here.
  const int taskId = item->id;
  if (sync) {
    Send(ownerId, taskId);
    return;
  }
  std::lock_guard lock(mutex_);
  // Posted under the queue mutex, so that RunPending (which posts under it too) and this post
  // keep the order in which the records were handed in.
  if (pending_.empty() && target_ &&
      PostMessageW(target_, WM_MAINTHREAD_TASK, static_cast<WPARAM>(ownerId), static_cast<LPARAM>(taskId)))
    return;
  pending_[ownerId].insert(taskId);
}

void CMainThreadTaskQueue::Send(int ownerId, int taskId) {
  const ULONGLONG start = GetTickCount64();
  ULONGLONG reported = start;
  for (;;) {
    if (HWND target = LiveTarget()) {
      SendMessageW(target, WM_MAINTHREAD_TASK, static_cast<WPARAM>(ownerId), static_cast<LPARAM>(taskId));
      // Not run when the window went before it looked at its queue: wait for the next target.
      if (!IsStillPosted(ownerId, taskId)) return;
    }
    if (IsMainThread()) {
      RunRecord(ownerId, taskId);
      return;
    }
    Sleep(kWindowPollMs);
    if (GetTickCount64() - reported >= kWaitReportMs) {
      reported = GetTickCount64();
      OutputDebugStringW((L"Err: a synchronous main-thread task has waited " +
                          std::to_wstring((reported - start) / 1000) + L" s for the main window\n")
                             .c_str());
    }
  }
}

bool CMainThreadTaskQueue::IsStillPosted(int ownerId, int taskId) const {
  std::lock_guard lock(mutex_);
  auto it = owners_.find(ownerId);
  return it != owners_.end() && it->second->HasTask(taskId);
}

void CMainThreadTaskQueue::RunRecord(int ownerId, int taskId) {
  std::unique_ptr<MainThreadTaskItem> taken;
  {
    // The owner is looked up and its record taken out under the queue mutex: an owner being
    // destroyed unregisters under this mutex first, so it cannot vanish in between, and a record
    // taken here is no longer seen by its destructor. Either this runs it, or the destructor does.
    std::lock_guard lock(mutex_);
    auto it = owners_.find(ownerId);
    if (it == owners_.end()) return;
    taken = it->second->TakeForRun(taskId);
  }
  if (taken) taken->Run();
}

bool CMainThreadTaskQueue::HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_MAINTHREAD_TASK || hwnd != GetTargetWnd()) return false;
  RunRecord(static_cast<int>(wParam), static_cast<int>(lParam));
  return true;
}

void CMainThreadTaskQueue::RunPending() {
  std::lock_guard lock(mutex_);
  if (!target_ || !IsWindow(target_)) return;
  // Owners in order of creation, each owner's records in order of posting; records of owners no
  // longer registered were run or freed by their destructor.
  for (auto owner = pending_.begin(); owner != pending_.end();) {
    if (!owners_.count(owner->first)) {
      owner = pending_.erase(owner);
      continue;
    }
    auto& ids = owner->second;
    while (!ids.empty() && PostMessageW(target_, WM_MAINTHREAD_TASK, static_cast<WPARAM>(owner->first),
                                        static_cast<LPARAM>(*ids.begin())))
      ids.erase(ids.begin());
    if (!ids.empty()) return;  // the window went meanwhile: the rest waits for the next one
    owner = pending_.erase(owner);
  }
}

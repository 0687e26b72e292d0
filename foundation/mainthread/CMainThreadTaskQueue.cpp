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

void CMainThreadTaskQueue::AddPending(int ownerId, MainThreadTaskItem* item) {
  std::lock_guard lock(mutex_);
  pending_[ownerId][item->id] = Pending{item, item->sync};
}

void CMainThreadTaskQueue::Post(int ownerId, MainThreadTaskItem* item, bool sync) {
  const auto wParam = static_cast<WPARAM>(ownerId);
  const auto lParam = reinterpret_cast<LPARAM>(item);
  HWND target = GetTargetWnd();
  if (target) {
    if (sync) {
      SendMessageW(target, WM_MAINTHREAD_TASK, wParam, lParam);
    } else {
      PostMessageW(target, WM_MAINTHREAD_TASK, wParam, lParam);
    }
    return;
  }
  if (!sync) {
    AddPending(ownerId, item);
    return;
  }
  if (IsMainThread()) {
    RunRecord(ownerId, item);
    return;
  }
  const ULONGLONG start = GetTickCount64();
  ULONGLONG reported = start;
  while (!(target = GetTargetWnd())) {
    Sleep(kWindowPollMs);
    if (GetTickCount64() - reported >= kWaitReportMs) {
      reported = GetTickCount64();
      OutputDebugStringW((L"Err: a synchronous main-thread task has waited " +
                          std::to_wstring((reported - start) / 1000) + L" s for the main window\n")
                             .c_str());
    }
  }
  SendMessageW(target, WM_MAINTHREAD_TASK, wParam, lParam);
}

void CMainThreadTaskQueue::RunRecord(int ownerId, const MainThreadTaskItem* record) {
  std::unique_ptr<MainThreadTaskItem> taken;
  {
    // The owner is looked up and its record taken out under the queue mutex: an owner being
    // destroyed unregisters under this mutex first, so it cannot vanish in between, and a record
    // taken here is no longer seen by its destructor. Either this runs it, or the destructor does.
    std::lock_guard lock(mutex_);
    auto it = owners_.find(ownerId);
    if (it == owners_.end()) return;
    taken = it->second->TakeForRun(record);
  }
  if (taken) taken->Run();
}

bool CMainThreadTaskQueue::HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_MAINTHREAD_TASK || hwnd != GetTargetWnd()) return false;
  RunRecord(static_cast<int>(wParam), reinterpret_cast<const MainThreadTaskItem*>(lParam));
  return true;
}

void CMainThreadTaskQueue::RunPending() {
  std::map<int, std::map<int, Pending>> pending;
  {
    std::lock_guard lock(mutex_);
    if (!target_) return;
    pending.swap(pending_);
  }
  for (auto& [ownerId, records] : pending) {
    if (!FindOwner(ownerId)) continue;  // its destructor ran (and freed) them already
    for (auto& [taskId, waiting] : records) Post(ownerId, waiting.record, waiting.sync);
  }
}

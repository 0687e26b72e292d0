#pragma once
// Watches the recorded window of a window recording and tells the watcher window when the
// picture would break: the window changed its size, was minimised, hidden or closed. A move alone
// is no change. Each change is told once; a new one is told only after the window kept one size
// for a whole tick. The first look comes 4 s after the start, compared with the size the window
// had when watching began, then one every 200 ms. A window whose handle died is looked up again
// by class, title and executable.
//
// Threading: Run on a pool worker; Stop from any thread, and it wakes Run at once, also from the
// first wait, so cancelling the task never waits for a tick. Run talks to the watcher window only
// by posting WM_OBSERVED_WND_CHANGED (lParam the window, or 0 when it is minimised or gone).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "foundation/tasks/ITask.h"
#include "platform/win32/core/messages.h"
#include "platform/win32/core/types.h"

inline constexpr UINT WM_OBSERVED_WND_CHANGED = WM_USER + 100;

class CTaskObserve : public ITask {
 public:
  static constexpr std::chrono::milliseconds kFirstLookDelay{4000};
  static constexpr std::chrono::milliseconds kTick{200};

  CTaskObserve(HWND notify, HWND watched, const RECT& rect, std::wstring className, std::wstring title,
               std::wstring exePath);

  // Always true.
  bool Run() override;
  // Clears running and wakes Run; true.
  bool Stop() override;

 private:
  // False when running was cleared before the time passed.
  bool Wait(std::chrono::milliseconds time);
  void Look();
  // Posts the change unless one is already told.
  void Report(HWND window);

  HWND notify_;
  HWND watched_;
  RECT rect_;
  std::wstring className_;
  std::wstring title_;
  std::wstring exePath_;
  std::atomic<bool> running_{true};
  std::atomic<bool> reported_{false};
  std::mutex wakeMutex_;
  std::condition_variable wake_;
};

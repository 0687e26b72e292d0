#include "ui/watch/CTaskObserve.h"

#include <utility>

#include "engine/enum/window_enum.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/process/window_functions.h"

CTaskObserve::CTaskObserve(HWND notify, HWND watched, const RECT& rect, std::wstring className, std::wstring title,
                           std::wstring exePath)
    : notify_(notify),
      watched_(watched),
      rect_(rect),
      className_(std::move(className)),
      title_(std::move(title)),
      exePath_(std::move(exePath)) {}

bool CTaskObserve::Run() {
  if (!Wait(kFirstLookDelay)) return true;
  while (Wait(kTick)) Look();
  return true;
}

bool CTaskObserve::Stop() {
  {
    std::lock_guard<std::mutex> lock(wakeMutex_);
    running_ = false;
  }
  wake_.notify_all();
  return true;
}

bool CTaskObserve::Wait(std::chrono::milliseconds time) {
  std::unique_lock<std::mutex> lock(wakeMutex_);
  return !wake_.wait_for(lock, time, [this] { return !running_.load(); });
}

void CTaskObserve::Look() {
  if (!watched_ || !IsWindow(watched_)) watched_ = FindCaptureWindow(className_, title_, exePath_);
  if (!watched_ || !IsWindowVisible(watched_)) return Report(nullptr);
  if (IsIconic(watched_)) return Report(nullptr);
  RECT now{};
  if (!GetWindowRect(watched_, &now)) return Report(nullptr);
  const bool sameSize = now.right - now.left == rect_.right - rect_.left && now.bottom - now.top == rect_.bottom - rect_.top;
  if (sameSize) {
    reported_ = false;
    return;
  }
  rect_ = now;
  Report(watched_);
}

void CTaskObserve::Report(HWND window) {
  if (!reported_.exchange(true)) PostMessageW(notify_, WM_OBSERVED_WND_CHANGED, 0, reinterpret_cast<LPARAM>(window));
}

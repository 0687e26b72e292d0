#include "platform/win32/process/semaphore.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/win32/shell/last_error.h"

namespace {

class SemaphoreObject : public KernelObject {
 public:
  SemaphoreObject(LONG count, LONG maximum) : count_(count), maximum_(maximum) {}

  DWORD Wait(DWORD milliseconds) override {
    std::unique_lock lock(mutex_);
    auto available = [this] { return count_ > 0; };
    if (milliseconds == INFINITE) changed_.wait(lock, available);
    else if (!changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), available)) return WAIT_TIMEOUT;
    --count_;
    return WAIT_OBJECT_0;
  }

  BOOL Release(LONG n, LONG* previous) {
    std::lock_guard lock(mutex_);
    if (n <= 0 || n > maximum_ - count_) {
      SetLastError(n <= 0 ? ERROR_INVALID_PARAMETER : ERROR_TOO_MANY_POSTS);
      return FALSE;
    }
    if (previous) *previous = count_;
    count_ += n;
    changed_.notify_all();
    return TRUE;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  LONG count_;
  LONG maximum_;
};

}  // namespace

HANDLE CreateSemaphoreW(void*, LONG initialCount, LONG maximumCount, LPCWSTR name) {
  if (name || maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount) {
    SetLastError(name ? ERROR_NOT_SUPPORTED : ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return RegisterHandle(std::make_shared<SemaphoreObject>(initialCount, maximumCount));
}

BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LONG* previousCount) {
  auto object = LookupHandleAs<SemaphoreObject>(semaphore);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return object->Release(releaseCount, previousCount);
}

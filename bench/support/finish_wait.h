#pragma once
// Waits for a recording output to announce its finished file ("ffdeactive").
#include <obs.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace bench {

struct FinishWait {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  static void OnFinished(void* param, calldata_t*) {
    auto* self = static_cast<FinishWait*>(param);
    std::lock_guard lock(self->mutex);
    self->finished = true;
    self->done.notify_all();
  }
  bool Wait() {
    std::unique_lock lock(mutex);
    return done.wait_for(lock, std::chrono::seconds(120), [this] { return finished; });
  }
};

}  // namespace bench

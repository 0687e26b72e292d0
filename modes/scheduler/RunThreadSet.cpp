#include "modes/scheduler/RunThreadSet.h"

#include <vector>

void RunThreadSet::Launch(std::function<void()> body) {
  std::lock_guard lock(mutex_);
  auto run = runs_.emplace(runs_.end());
  // The thread marks its end under the lock, which it cannot take before its entry is complete.
  run->thread = std::thread([this, run, body = std::move(body)] {
    body();
    std::lock_guard finishing(mutex_);
    run->finished = true;
  });
}

void RunThreadSet::Join(bool onlyFinished) {
  std::vector<std::thread> taken;
  {
    std::lock_guard lock(mutex_);
    for (Run& run : runs_) {
      if (run.thread.joinable() && (run.finished || !onlyFinished)) taken.push_back(std::move(run.thread));
    }
  }
  for (std::thread& thread : taken) thread.join();
  std::lock_guard lock(mutex_);
  runs_.remove_if([](const Run& run) { return !run.thread.joinable(); });
}

#pragma once
// A task whose Run the test steers from outside, and a journal of what the tasks did.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/tasks/CMgrTask.h"
#include "foundation/tasks/ITask.h"

// Polls until the condition holds; false after a generous limit (a hang, not a slow machine).
inline bool WaitUntil(const std::function<bool()>& condition) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class Gate {
 public:
  void Open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex_);
    opened_.wait(lock, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

// What the tasks of one test did, in order, and how many ran at once at most.
class Journal {
 public:
  void Enter(const std::string& name) {
    std::lock_guard lock(mutex_);
    events_.push_back("start " + name);
    if (++now_ > peak_) peak_ = now_;
  }
  void Leave(const std::string& name) {
    std::lock_guard lock(mutex_);
    events_.push_back("end " + name);
    --now_;
  }
  std::vector<std::string> Events() {
    std::lock_guard lock(mutex_);
    return events_;
  }
  int Now() {
    std::lock_guard lock(mutex_);
    return now_;
  }
  int Peak() {
    std::lock_guard lock(mutex_);
    return peak_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> events_;
  int now_ = 0;
  int peak_ = 0;
};

class ProbeTask : public ITask {
 public:
  ProbeTask(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}

  // Run waits for Release (or, unless it ignores Stop, for Stop) before it ends.
  ProbeTask& Blocking() {
    blocking_ = true;
    return *this;
  }
  ProbeTask& IgnoringStop() {
    ignoresStop_ = true;
    return *this;
  }
  // Run calls WaitWhileSuspended once after Release, between its two steps.
  ProbeTask& CheckingSuspension() {
    checksSuspension_ = true;
    return *this;
  }

  void Release() { release_.Open(); }

  bool Run() override {
    ++runs;
    journal_.Enter(name_);
    if (blocking_) release_.Wait();
    if (checksSuspension_) {
      atCheck = true;
      checkResult = WaitWhileSuspended();
      pastCheck = true;
    }
    journal_.Leave(name_);
    ran = true;
    return true;
  }

  bool Stop() override {
    ++stops;
    if (!ignoresStop_) release_.Open();
    return true;
  }

  bool StopWithCode(int code) override {
    lastCode = code;
    return Stop();
  }

  std::atomic<int> runs{0};
  std::atomic<int> stops{0};
  std::atomic<int> lastCode{0};
  std::atomic<bool> ran{false};
  std::atomic<bool> atCheck{false};
  std::atomic<bool> pastCheck{false};
  std::atomic<bool> checkResult{false};

 private:
  std::string name_;
  Journal& journal_;
  Gate release_;
  bool blocking_ = false;
  bool ignoresStop_ = false;
  bool checksSuspension_ = false;
};

// Adds a task that runs until released, and waits until a worker has started it.
inline bool StartBlocking(CMgrTask& pool, const std::wstring& name,
                          const std::shared_ptr<ProbeTask>& task) {
  task->Blocking();
  pool.AddTask(name, task);
  return WaitUntil([&] { return task->runs == 1; });
}

#pragma once
// One worker thread running one job, with a stop flag the job polls.
//
// Threading: one controlling thread calls every operation (there is no lock of its own). The job
// runs on the worker; it reads its stop flag through std::atomic_ref, as the controller writes it
// that way. A job must not stop or destroy its own threadtask: the join is refused then.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/win32/dialogs/message_box.h"

template <class R>
class threadtask {
 public:
  threadtask() = default;
  threadtask(const threadtask&) = delete;
  threadtask& operator=(const threadtask&) = delete;
  ~threadtask() {
    Stop();
    ReleaseUnjoinable();
  }

  threadtask& SetTask(std::packaged_task<R()> job) {
    Join();
    future_ = {};
    stop_ = nullptr;
    threadId_ = 0;
    job_ = std::move(job);
    if (job_.valid()) future_ = job_.get_future();
    return *this;
  }

  void SetStopFlag(bool* stop) { stop_ = stop; }

  bool start() {
    if (IsRunning()) return true;
    if (!job_.valid()) return false;
    WriteStop(false);
    ReleaseUnjoinable();
    worker_ = std::thread(std::move(job_));
    job_ = {};
    threadId_ = GetThreadId();
    if (worker_.get_id() == std::thread::id()) throw std::runtime_error(kStartError);
    return true;
  }

  bool IsRunning() const {
    return threadId_ != 0 && future_.valid() &&
           future_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
  }

  void Join() {
    if (!worker_.joinable()) return;
    if (worker_.get_id() == std::this_thread::get_id()) {
      MessageBoxW(nullptr, kSelfJoinText, kSelfJoinTitle, MB_OK);
      return;
    }
    worker_.join();
  }

  void Stop() {
    WriteStop(true);
    Join();
    future_ = {};
    stop_ = nullptr;
    threadId_ = 0;
  }

  std::uint64_t GetThreadId() const {
    if (worker_.get_id() == std::thread::id()) return 0;
    std::ostringstream text;
    text << worker_.get_id();
    return std::stoull(text.str());
  }

 private:
  static constexpr const char* kStartError = "threadtask<bool>::start";
  static constexpr const wchar_t* kSelfJoinText = L"thread id is same";
  static constexpr const wchar_t* kSelfJoinTitle = L"err";

  void WriteStop(bool value) {
    if (stop_) std::atomic_ref<bool>(*stop_).store(value);
  }

  // A worker whose join was refused (it is the calling thread) is let go rather than ending the
  // process when its std::thread is replaced or destroyed.
  void ReleaseUnjoinable() {
    if (worker_.joinable() && worker_.get_id() == std::this_thread::get_id()) worker_.detach();
  }

  std::packaged_task<R()> job_;
  std::future<R> future_;
  std::thread worker_;
  bool* stop_ = nullptr;
  std::uint64_t threadId_ = 0;
};

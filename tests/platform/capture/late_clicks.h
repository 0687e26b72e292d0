#pragma once
// A libobs sound source that clicks every kClickPeriodMs, stamping each block with the moment its
// first sample was made, and that stalls once, as a source does on a busy machine: for the length
// of the stall nothing comes, then the sound made meanwhile comes at once, each block with its own
// time. Where its sound lies in a recording shows whether libobs kept it in place across the stall.
#include <obs.h>

#include <atomic>
#include <chrono>
#include <thread>

class LateClicks {
 public:
  static constexpr int kClickPeriodMs = 500;
  static constexpr int kClickMs = 10;
  static constexpr float kClickAmplitude = 0.8f;

  // Registers the source's kind with the running libobs, makes one and puts it on output channel 1.
  LateClicks();
  ~LateClicks();
  LateClicks(const LateClicks&) = delete;
  LateClicks& operator=(const LateClicks&) = delete;

  // The next block is held back `length`. Thread-safe.
  void StallOnce(std::chrono::milliseconds length) { stallMs_ = static_cast<int>(length.count()); }

 private:
  void Run();

  obs_source_t* source_ = nullptr;
  std::atomic<bool> running_{true};
  std::atomic<int> stallMs_{0};
  std::thread thread_;
};

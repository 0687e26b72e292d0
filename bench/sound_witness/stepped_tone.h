#pragma once
// A tone played into the test sink from a thread of its own, never silent, its level stepping
// every kStepMs through a fixed row of levels that does not repeat within a minute: a recording of
// it and a witness of the sink line up by the steps. The thread runs at real-time priority where
// the system allows it, so that busy loops beside it leave the sink without sound only rarely.
#include <atomic>
#include <thread>

class SteppedTone {
 public:
  static constexpr int kStepMs = 100;
  static constexpr float kQuietest = 0.2f;  // the least of the levels

  SteppedTone();
  ~SteppedTone();
  SteppedTone(const SteppedTone&) = delete;
  SteppedTone& operator=(const SteppedTone&) = delete;

  bool RealTime() const { return realTime_; }

 private:
  void Play();
  std::atomic<bool> stop_{false};
  std::atomic<bool> realTime_{true};
  std::thread player_;
};

#pragma once
// Records the test sink's monitor on a thread of its own, at real-time priority where the system
// allows it, beside whatever records the sink too: what the sink played, to hold a recording
// against.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class SinkWitness {
 public:
  static constexpr int kRate = 48000;

  SinkWitness();
  ~SinkWitness();
  SinkWitness(const SinkWitness&) = delete;
  SinkWitness& operator=(const SinkWitness&) = delete;

  // Ends the recording and hands over what it heard, mono.
  std::vector<float> Stop();
  bool Opened() const { return opened_; }

 private:
  void Record();
  std::atomic<bool> stop_{false};
  std::atomic<bool> opened_{false};
  std::mutex mutex_;
  std::vector<float> heard_;  // guarded by mutex_
  std::thread recorder_;
};

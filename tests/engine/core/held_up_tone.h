#pragma once
// A libobs sound source that plays a tone in blocks of 10 ms, each stamped with the moment its
// first sample was played, handed over from a thread of its own as they fall due, as a capture
// hands over what it hears. Its hand-over can be held up once, as a busy machine holds up a capture
// thread: the blocks of the hold-up come all at once after it, late but with their own stamps.
#include <obs.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

class HeldUpTone {
 public:
  static constexpr float kAmplitude = 0.5f;

  // Registers the kind with the running libobs, makes one source and starts playing into it.
  HeldUpTone();
  ~HeldUpTone();
  HeldUpTone(const HeldUpTone&) = delete;
  HeldUpTone& operator=(const HeldUpTone&) = delete;

  obs_source_t* Source() const { return source_; }
  // Where the tone began and where it ended, on libobs's clock; 0 until known.
  std::uint64_t StartNs() const { return startNs_.load(); }
  std::uint64_t EndNs() const { return endNs_.load(); }
  // The blocks due over the next `length` are handed over only after it. Thread-safe.
  void HoldUp(std::chrono::milliseconds length);
  // No more blocks after those due now. Thread-safe.
  void End();

 private:
  void Run();

  obs_source_t* source_ = nullptr;
  std::atomic<std::uint64_t> startNs_{0};
  std::atomic<std::uint64_t> endNs_{0};
  std::atomic<int> holdUpMs_{0};
  std::atomic<bool> running_{true};
  std::thread thread_;
};

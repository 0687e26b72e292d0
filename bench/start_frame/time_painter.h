#pragma once
// A window over the primary monitor whose grey tells the time since it was last restarted, in
// steps of 20 ms (black at the restart, white from 5.1 s on): the first frame of a recording
// begun at a restart tells when the screen it shows was taken.
#include <atomic>
#include <chrono>
#include <thread>

#include <X11/Xlib.h>

class TimePainter {
 public:
  static constexpr std::chrono::milliseconds kStep{20};

  // False from `Shown` when the display cannot be opened.
  TimePainter();
  ~TimePainter();
  TimePainter(const TimePainter&) = delete;
  TimePainter& operator=(const TimePainter&) = delete;

  bool Shown() const { return display_ != nullptr; }
  // Black now, lighter by a step each 20 ms from now.
  void Restart();
  // The time a grey (0..255, as read back from a frame) stands for, in milliseconds.
  static double MsOfGrey(int grey) { return grey * static_cast<double>(kStep.count()); }

 private:
  void Run();

  Display* display_ = nullptr;
  Window window_ = 0;
  std::atomic<std::chrono::steady_clock::rep> restartedAt_{0};
  std::atomic<bool> running_{true};
  std::thread thread_;
};

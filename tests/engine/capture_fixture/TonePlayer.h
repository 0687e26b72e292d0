#pragma once
// Plays a sine tone into the test sink of the private sound server from its own thread until it
// goes; what libobs captures from the sink's monitor is then that tone.
#include <atomic>
#include <thread>

class TonePlayer {
 public:
  static constexpr double kToneHz = 440.0;
  static constexpr double kAmplitude = 0.5;

  TonePlayer();
  ~TonePlayer();
  TonePlayer(const TonePlayer&) = delete;
  TonePlayer& operator=(const TonePlayer&) = delete;

 private:
  void Run();

  std::atomic<bool> running_{true};
  std::thread thread_;
};

#pragma once
// A sine tone played into the test sound server's sink, and what tests measure of recorded sound.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

inline constexpr double kToneHz = 440.0;
inline constexpr double kToneAmplitude = 0.5;

// Plays the tone into $VELMARIS_TEST_SINK from its own thread until it goes. With a `latency`, it
// asks the server for a buffer that long, as common players do (seconds): the sink then posts
// blocks of up to that length.
class TonePlayer {
 public:
  explicit TonePlayer(std::chrono::milliseconds latency = {});
  ~TonePlayer();
  TonePlayer(const TonePlayer&) = delete;
  TonePlayer& operator=(const TonePlayer&) = delete;

 private:
  void Run(std::chrono::milliseconds latency);

  std::atomic<bool> running_{true};
  std::thread thread_;
};

// The strength of one frequency in the samples (Goertzel).
double Strength(const std::vector<float>& samples, double hz, std::uint32_t rate);
double Rms(const std::vector<float>& samples);

#pragma once
// A sine tone played into the test sound server's sink, and what tests measure of recorded sound.
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

inline constexpr double kToneHz = 440.0;
inline constexpr double kToneAmplitude = 0.5;

// Plays the tone into $VELMARIS_TEST_SINK from its own thread until it goes.
class TonePlayer {
 public:
  TonePlayer();
  ~TonePlayer();
  TonePlayer(const TonePlayer&) = delete;
  TonePlayer& operator=(const TonePlayer&) = delete;

 private:
  void Run();

  std::atomic<bool> running_{true};
  std::thread thread_;
};

// The strength of one frequency in the samples (Goertzel).
double Strength(const std::vector<float>& samples, double hz, std::uint32_t rate);
double Rms(const std::vector<float>& samples);

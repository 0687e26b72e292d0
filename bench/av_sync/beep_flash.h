#pragma once
// A beep and a flash at the same moment, once a second: a short tone played into the test sink
// and a white square drawn in the top left corner of the screen (black between flashes). The sound
// is one steady stream, so its beeps keep whole seconds apart on the sink's clock; the square is
// drawn on the same grid of whole seconds, from where the server's latency places the first beep.
// Both run on threads of their own at real-time priority where the system allows it, so that busy
// loops beside them shift neither. Each beep and its flash carry a mark, the beep's number in a
// row of kMarks: in the pitch of the beep and in cells of the square left black, so that a beep
// is paired with its own flash even when the sound lies seconds away from the picture.
#include <atomic>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

class BeepFlash {
 public:
  static constexpr int kSquare = 160;        // the square's side, at (0, 0)
  static constexpr int kMarks = 16;
  static constexpr float kBeepAmplitude = 0.5f;
  static constexpr int kBeepMs = 100;         // the beep and the flash last as long
  static constexpr int kPeriodMs = 1000;

  // The pitch of the beeps of `mark`, and the mark a pitch reads as (-1: none).
  static double BeepHz(int mark) { return 500.0 + 100.0 * mark; }
  static int MarkOfPitch(double hz);
  // The points of the square whose brightness holds the mark's bits, the lowest first.
  static std::vector<std::pair<int, int>> MarkCells();

  BeepFlash();
  // Whether the threads run at real-time priority.
  bool RealTime() const { return realTime_; }
  ~BeepFlash();
  BeepFlash(const BeepFlash&) = delete;
  BeepFlash& operator=(const BeepFlash&) = delete;

 private:
  void Play();
  void Draw();
  std::atomic<bool> stop_{false};
  std::atomic<bool> realTime_{true};
  std::atomic<std::int64_t> firstBeepNs_{0};  // steady clock, set once the first beep is written
  std::thread player_;
  std::thread drawer_;
};

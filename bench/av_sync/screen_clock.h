#pragma once
// A clock on the screen: a row of black and white cells below the flashing square that shows the
// steady clock's time, redrawn every few milliseconds, so that each frame of a recording tells
// when the screen it shows was drawn. The cells hold the time in ticks and, after it, the same
// bits inverted, which tells a cell read wrongly (or a picture torn) from a time.
#include <atomic>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

class ScreenClock {
 public:
  static constexpr int kTickMs = 4;
  static constexpr int kBits = 16;  // ticks wrap after about four minutes
  static constexpr int kCell = 16;
  static constexpr int kTop = 176;  // below the square

  ScreenClock();
  ~ScreenClock();
  ScreenClock(const ScreenClock&) = delete;
  ScreenClock& operator=(const ScreenClock&) = delete;

  // The middles of the cells, the time's bits first (most significant first), then their inverse.
  static std::vector<std::pair<int, int>> CellMiddles();
  // The ticks a frame shows, from the colours at CellMiddles(); -1 when they do not read as a time.
  static std::int64_t ReadTicks(const std::vector<std::uint32_t>& colours);

 private:
  void Draw();
  std::atomic<bool> stop_{false};
  std::thread drawer_;
};

#pragma once
// A clock on the screen: a row of black and white cells near the top left of the primary monitor
// (below the square the sound and picture benchmark flashes) that shows the steady clock's time,
// redrawn every few milliseconds, so that each frame of a recording tells when the screen it
// shows was drawn. The cells hold the time in ticks and, after it, the same bits inverted, which
// tells a cell read wrongly (or a picture torn) from a time.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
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

  // Whether the clock is on the screen within `limit`: it is drawn by a thread of its own.
  bool WaitDrawn(std::chrono::milliseconds limit);

  // The middles of the cells, the time's bits first (most significant first), then their inverse.
  static std::vector<std::pair<int, int>> CellMiddles();
  // The ticks a frame shows, from the colours at CellMiddles(); -1 when they do not read as a time.
  static std::int64_t ReadTicks(const std::vector<std::uint32_t>& colours);

 private:
  void Draw();
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable drawn_;
  bool shown_ = false;  // guarded by mutex_
  std::thread drawer_;
};

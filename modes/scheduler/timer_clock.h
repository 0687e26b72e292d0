#pragma once
// Where the scheduler reads "now": the local wall clock in the program, a steered clock in tests
// (so that nothing waits for real days to pass). Beside it a steady count of milliseconds that
// the wall clock's jumps (summer time, corrections by hand) do not move, to measure how long a run
// has lasted.
#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/win32/shell/file_time.h"

using TimerClock = std::function<SYSTEMTIME()>;

inline SYSTEMTIME LocalClock() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now;
}

using SteadyClock = std::function<std::uint64_t()>;

inline std::uint64_t SteadyMs() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

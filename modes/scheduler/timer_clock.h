#pragma once
// Where the scheduler reads "now": the local wall clock in the program, a steered clock in tests
// (so that nothing waits for real days to pass).
#include <functional>

#include "platform/win32/shell/file_time.h"

using TimerClock = std::function<SYSTEMTIME()>;

inline SYSTEMTIME LocalClock() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now;
}

#pragma once
// How long a real-time recording can have lasted, measured around the calls that started and
// stopped it. A file whose duration falls outside was cut off or padded; a busy machine only
// widens the bounds, so the check holds under load without loosening it for everyone.
#include <gtest/gtest.h>

#include <chrono>

struct RecordedSpan {
  // From the output seen recording (active, and where the test waits for it, its first frame
  // taken) to the stop asked for: the least it ran.
  double shortest = 0;
  // From the start asked for to the stop returned: the most it ran.
  double longest = 0;

  ::testing::AssertionResult Holds(double seconds, double slack = 0.3) const {
    if (seconds >= shortest - slack && seconds <= longest + slack) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << seconds << " s outside the recording's " << shortest << ".." << longest
                                         << " s (± " << slack << ")";
  }
};

inline double SecondsBetween(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

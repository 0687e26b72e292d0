#pragma once
// Keeps progress from going backwards: a report passes when its share is at least the last
// passed one's. A report of a total that is 0 or unknown (negative) has no share: it passes
// without becoming the last, so it never blocks later reports. A report beyond its total counts
// as the whole (done becomes total), so the closing 100 of 100 always passes.
// Threading: one thread at a time.
#include <cstdint>

class MCProgressGate {
 public:
  // Whether the report passes; `done` may be lowered to `total`.
  bool Admit(std::int64_t& done, std::int64_t total);
  // Starts again from nothing done, so a lower report passes.
  void Reset();

 private:
  std::int64_t lastDone_ = 0;
  std::int64_t lastTotal_ = 1;
};

#pragma once
// Dates written as calendar values, a clock the test sets by hand, and a job that runs until it
// is asked to stop.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "modes/scheduler/CTimerDate.h"
#include "modes/scheduler/ITimerTask.h"
#include "modes/scheduler/timer_clock.h"

// Day of week 0: comparisons go by the calendar instant only.
inline SYSTEMTIME At(int year, int month, int day, int hour, int minute, int second = 0, int ms = 0) {
  const auto word = [](int value) { return static_cast<WORD>(value); };
  return SYSTEMTIME{word(year), word(month), 0, word(day), word(hour), word(minute), word(second), word(ms)};
}

inline constexpr std::uint64_t kMinuteMs = 60'000;
inline constexpr std::uint64_t kHourMs = 60 * kMinuteMs;

inline CTimerDate Span(const SYSTEMTIME& start, std::uint64_t durationMs, bool everyday = false) {
  CTimerDate date;
  date.everyday = everyday;
  date.start = start;
  date.duration = durationMs;
  return date;
}

// Same calendar instant, whatever the day-of-week field says.
inline bool SameInstant(const SYSTEMTIME& a, const SYSTEMTIME& b) { return FileTimeValueOf(a) == FileTimeValueOf(b); }

// The wall clock, and a steady clock that moves only when the test advances it.
class FakeClock {
 public:
  explicit FakeClock(const SYSTEMTIME& now) : now_(now) {}
  void Set(const SYSTEMTIME& now) {
    std::lock_guard lock(mutex_);
    now_ = now;
  }
  void AdvanceSteady(std::uint64_t ms) {
    std::lock_guard lock(mutex_);
    steadyMs_ += ms;
  }
  TimerClock AsClock() {
    return [this] {
      std::lock_guard lock(mutex_);
      return now_;
    };
  }
  SteadyClock AsSteady() {
    return [this] {
      std::lock_guard lock(mutex_);
      return steadyMs_;
    };
  }

 private:
  std::mutex mutex_;
  SYSTEMTIME now_;
  std::uint64_t steadyMs_ = 0;
};

// Start blocks until Stop is called (or the test releases it).
class ProbeJob : public ITimerTask {
 public:
  void Start() override {
    ++starts;
    std::unique_lock lock(mutex_);
    released_.wait(lock, [this] { return release_; });
    release_ = false;
    ++finishedRuns;
  }
  void Stop() override {
    ++stops;
    Release();
  }
  void Missed(const std::vector<CTimerDate>& spans) override {
    std::lock_guard lock(mutex_);
    missed_.insert(missed_.end(), spans.begin(), spans.end());
  }
  std::vector<CTimerDate> MissedSpans() {
    std::lock_guard lock(mutex_);
    return missed_;
  }
  void Release() {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
  }

  std::atomic<int> starts{0};
  std::atomic<int> stops{0};
  std::atomic<int> finishedRuns{0};

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  std::vector<CTimerDate> missed_;
};

#pragma once
// The span of a scheduled job: a start in local wall-clock time and a length in milliseconds,
// optionally repeating every day. Spans are compared as 100-ns file-time counts of the local time
// (no time-zone conversion), and the end instant belongs to the span. A plain value; any thread
// may use its own copy.
#include <cstdint>

#include "platform/win32/shell/file_time.h"

class CTimerDate {
 public:
  // CompareRange codes: the relation of this span A to another span b. Only kEndsBefore and
  // kStartsAfter mean the spans are apart; every other code means they collide.
  static constexpr int kEndsBefore = -2;   // A ends before b starts
  static constexpr int kEndsWithin = -1;   // A ends from b's start up to just before b's end
  static constexpr int kStartsAtEnd = 1;   // A starts at the instant b ends and lasts beyond it
  static constexpr int kStartsAfter = 2;   // A starts after b has ended
  static constexpr int kEmptyAtEnd = 3;    // A is an empty span at b's end
  static constexpr int kReachesEnd = 4;    // A starts before b ends and reaches b's end or beyond

  // CompareTime codes: where an instant lies against this span.
  static constexpr int kTimeBeforeStart = 2;
  static constexpr int kTimeWithin = 4;
  static constexpr int kTimeAfterEnd = -2;

  static constexpr std::uint64_t kUnitsPerMillisecond = 10'000;
  static constexpr std::uint64_t kUnitsPerDay = 864'000'000'000;

  int CompareRange(const CTimerDate& other) const;
  // Strictly before: this span ends before the other starts. Maps keyed by dates order by it.
  bool IsBefore(const CTimerDate& other) const;
  int CompareTime(const SYSTEMTIME& time) const;
  int CompareTimeValue(std::uint64_t value) const;
  int CompareNow() const;

  SYSTEMTIME GetStartTime() const;
  SYSTEMTIME GetEndTime() const;
  // 0 for a start that is no valid calendar date (the zero date among them).
  std::uint64_t GetStartFileTime() const;
  std::uint64_t GetEndFileTime() const;

  // Moves the start by 24 hours, following the calendar across months and years.
  void AddDay();
  // Moves the start forward by whole days, in one step, to its first occurrence after `time`; a
  // start already after it stays.
  void AddDaysPast(const SYSTEMTIME& time);
  // Every-day dates only: a start before today's occurrence of its time of day becomes that
  // occurrence; a start later than it (today or a later day) stays.
  void RollToToday();
  void RollToToday(const SYSTEMTIME& now);

  bool everyday = false;
  SYSTEMTIME start{};
  std::uint64_t duration = 0;  // milliseconds
};

// Local time as the scheduler's 100-ns count; 0 for a time that is no valid calendar date.
std::uint64_t FileTimeValueOf(const SYSTEMTIME& time);
SYSTEMTIME SystemTimeOfValue(std::uint64_t value);

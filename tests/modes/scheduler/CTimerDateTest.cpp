// Span comparisons, the calendar moves of a date and the every-day roll to today.
#include <gtest/gtest.h>

#include "modes/scheduler/CTimerDate.h"
#include "scheduler_fixtures.h"

namespace {

struct RangeCase {
  const char* what;
  CTimerDate a;
  int expected;
};

}  // namespace

TEST(TimerDate, CompareRangeGivesTheRelationOfTwoSpans) {
  const CTimerDate b = Span(At(2026, 5, 4, 10, 0), kHourMs);
  const RangeCase cases[] = {
      {"wholly before, with a gap", Span(At(2026, 5, 4, 8, 0), kHourMs), CTimerDate::kEndsBefore},
      {"wholly after", Span(At(2026, 5, 4, 12, 0), kHourMs), CTimerDate::kStartsAfter},
      {"ends exactly at b's start", Span(At(2026, 5, 4, 9, 0), kHourMs), CTimerDate::kEndsWithin},
      {"inside b", Span(At(2026, 5, 4, 10, 15), 30 * kMinuteMs), CTimerDate::kEndsWithin},
      {"equal to b", b, CTimerDate::kReachesEnd},
      {"covers b's end", Span(At(2026, 5, 4, 10, 30), kHourMs), CTimerDate::kReachesEnd},
      {"covers all of b", Span(At(2026, 5, 4, 9, 0), 3 * kHourMs), CTimerDate::kReachesEnd},
      {"starts exactly at b's end", Span(At(2026, 5, 4, 11, 0), kHourMs), CTimerDate::kStartsAtEnd},
      {"empty, at b's end", Span(At(2026, 5, 4, 11, 0), 0), CTimerDate::kEmptyAtEnd},
      {"starts 1 ms after b's end", Span(At(2026, 5, 4, 11, 0, 0, 1), kHourMs), CTimerDate::kStartsAfter},
      {"same time, another day", Span(At(2026, 5, 5, 10, 0), kHourMs), CTimerDate::kStartsAfter},
  };
  for (const RangeCase& c : cases) {
    EXPECT_EQ(c.a.CompareRange(b), c.expected) << c.what;
    EXPECT_EQ(c.a.IsBefore(b), c.expected == CTimerDate::kEndsBefore) << c.what;
  }
}

TEST(TimerDate, TouchingSpansAreNotApartEitherWay) {
  const CTimerDate first = Span(At(2026, 5, 4, 10, 0), kHourMs);
  const CTimerDate touching = Span(At(2026, 5, 4, 11, 0), kHourMs);
  EXPECT_FALSE(first.IsBefore(touching));
  EXPECT_FALSE(touching.IsBefore(first));
  EXPECT_TRUE(first.IsBefore(Span(At(2026, 5, 4, 11, 0, 0, 1), kHourMs)));
}

TEST(TimerDate, CompareTimeCountsBothEndsAsInside) {
  const CTimerDate span = Span(At(2026, 5, 4, 10, 0), kHourMs);
  EXPECT_EQ(span.CompareTime(At(2026, 5, 4, 9, 59, 59, 999)), CTimerDate::kTimeBeforeStart);
  EXPECT_EQ(span.CompareTime(At(2026, 5, 4, 10, 0)), CTimerDate::kTimeWithin);
  EXPECT_EQ(span.CompareTime(At(2026, 5, 4, 11, 0)), CTimerDate::kTimeWithin);
  EXPECT_EQ(span.CompareTime(At(2026, 5, 4, 11, 0, 0, 1)), CTimerDate::kTimeAfterEnd);
  EXPECT_EQ(span.CompareTimeValue(span.GetEndFileTime() + 1), CTimerDate::kTimeAfterEnd);
}

TEST(TimerDate, EndAndAddDayFollowTheCalendar) {
  const CTimerDate lateEvening = Span(At(2023, 12, 31, 23, 0), 2 * kHourMs);
  const SYSTEMTIME end = lateEvening.GetEndTime();
  EXPECT_TRUE(SameInstant(end, At(2024, 1, 1, 1, 0)));
  EXPECT_EQ(end.wDayOfWeek, 1);  // a Monday
  EXPECT_EQ(lateEvening.GetEndFileTime() - lateEvening.GetStartFileTime(), 2 * kHourMs * 10'000);

  CTimerDate leap = Span(At(2024, 2, 28, 23, 30, 15, 250), kHourMs);
  leap.AddDay();
  EXPECT_TRUE(SameInstant(leap.start, At(2024, 2, 29, 23, 30, 15, 250)));
  EXPECT_EQ(leap.start.wDayOfWeek, 4);
  leap.AddDay();
  EXPECT_TRUE(SameInstant(leap.start, At(2024, 3, 1, 23, 30, 15, 250)));
  EXPECT_EQ(leap.duration, kHourMs);
}

TEST(TimerDate, AddDaysPastReachesTheFirstOccurrenceAfterTheTimeAsDayByDayWould) {
  const SYSTEMTIME now = At(2026, 5, 4, 12, 0);
  const struct {
    const char* what;
    SYSTEMTIME start;
    SYSTEMTIME expected;
  } cases[] = {
      {"centuries behind, later in the day", At(1900, 1, 1, 20, 15, 30, 5), At(2026, 5, 4, 20, 15, 30, 5)},
      {"centuries behind, earlier in the day", At(1900, 1, 1, 8, 0), At(2026, 5, 5, 8, 0)},
      {"at the very time", At(2026, 5, 4, 12, 0), At(2026, 5, 5, 12, 0)},
      {"a whole number of days behind", At(2026, 4, 4, 12, 0), At(2026, 5, 5, 12, 0)},
      {"a millisecond ahead stays", At(2026, 5, 4, 12, 0, 0, 1), At(2026, 5, 4, 12, 0, 0, 1)},
      {"days ahead stays", At(2027, 1, 1, 0, 0), At(2027, 1, 1, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CTimerDate oneStep = Span(c.start, kHourMs, true);
    oneStep.AddDaysPast(now);
    EXPECT_TRUE(SameInstant(oneStep.start, c.expected));
    EXPECT_EQ(oneStep.duration, kHourMs);
    CTimerDate dayByDay = Span(c.start, kHourMs, true);
    while (dayByDay.CompareTime(now) != CTimerDate::kTimeBeforeStart) dayByDay.AddDay();
    EXPECT_TRUE(SameInstant(oneStep.start, dayByDay.start));
  }
}

TEST(TimerDate, RollToTodayMovesOnlyEveryDayStartsThatLieBehind) {
  SYSTEMTIME now = At(2026, 3, 10, 14, 0);
  now.wDayOfWeek = 2;
  struct Case {
    const char* what;
    CTimerDate date;
    SYSTEMTIME expected;
  } cases[] = {
      {"yesterday, time of day already passed today", Span(At(2026, 3, 9, 9, 0), kHourMs, true), At(2026, 3, 10, 9, 0)},
      {"long ago, milliseconds kept", Span(At(2025, 1, 1, 9, 0, 0, 250), kHourMs, true), At(2026, 3, 10, 9, 0, 0, 250)},
      {"later today", Span(At(2026, 3, 10, 15, 0), kHourMs, true), At(2026, 3, 10, 15, 0)},
      {"next week", Span(At(2026, 3, 17, 9, 0), kHourMs, true), At(2026, 3, 17, 9, 0)},
      {"one-time, yesterday", Span(At(2026, 3, 9, 9, 0), kHourMs), At(2026, 3, 9, 9, 0)},
  };
  for (Case& c : cases) {
    c.date.RollToToday(now);
    EXPECT_TRUE(SameInstant(c.date.start, c.expected)) << c.what;
  }
  CTimerDate rolled = Span(At(2026, 3, 9, 9, 0), kHourMs, true);
  rolled.RollToToday(now);
  EXPECT_EQ(rolled.start.wDayOfWeek, 2);  // taken from the clock with the date
  rolled.RollToToday(now);
  EXPECT_TRUE(SameInstant(rolled.start, At(2026, 3, 10, 9, 0)));
}

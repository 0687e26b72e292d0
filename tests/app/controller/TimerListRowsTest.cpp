// The time column of the scheduled-recording list: every-day spans by their times, one-day spans
// with their date; the end's date is never shown, also when the span crosses midnight.
#include <gtest/gtest.h>

#include "app/controller/CAdpaterTimerTask.h"
#include "tests/modes/scheduler/scheduler_fixtures.h"

TEST(TimerListRows, TheTimeColumnShowsTheSpanOfItsKind) {
  struct Case {
    CTimerDate date;
    const wchar_t* shown;
  } const cases[] = {
      {Span(At(2024, 5, 6, 8, 0), kHourMs, true), L"每日 08:00:00-09:00:00"},
      {Span(At(2024, 5, 6, 10, 0), 30 * kMinuteMs), L"2024-05-06 10:00:00-10:30:00"},
      {Span(At(2024, 5, 6, 23, 30), 45 * kMinuteMs), L"2024-05-06 23:30:00-00:15:00"},
      {Span(At(2024, 12, 31, 23, 30), 45 * kMinuteMs, true), L"每日 23:30:00-00:15:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(CAdpaterTimerTask::FormatTimeSpan(c.date), c.shown);
}

TEST(TimerListRows, ColumnsAreNamedFromOne) {
  CAdpaterTimerTask list;
  EXPECT_EQ(list.GetColumnName(0), L"col1");
  EXPECT_EQ(list.GetColumnName(4), L"col5");
  EXPECT_EQ(list.getCount(), 0) << "a list without its manager has rows";
}

// The store on its own (no worker): what it queues, refuses, moves and removes.
#include <gtest/gtest.h>

#include <memory>

#include "modes/scheduler/CTimerTaskArray.h"
#include "modes/scheduler/CTimerTaskMap.h"
#include "scheduler_fixtures.h"

TEST(TimerTaskMap, NeverStoresCollidingSpansAndFindsTheOneThatCollides) {
  CTimerTaskMap map;
  auto morning = std::make_shared<ProbeJob>();
  auto noon = std::make_shared<ProbeJob>();
  ASSERT_TRUE(map.Insert(Span(At(2026, 5, 4, 10, 0), kHourMs), morning));
  ASSERT_TRUE(map.Insert(Span(At(2026, 5, 4, 12, 0), kHourMs), noon));
  // A span reaching across both stored ones would break the ordering: refused.
  EXPECT_FALSE(map.Insert(Span(At(2026, 5, 4, 10, 30), 2 * kHourMs), std::make_shared<ProbeJob>()));
  EXPECT_FALSE(map.Insert(Span(At(2026, 5, 4, 11, 0), 0), std::make_shared<ProbeJob>()));
  EXPECT_FALSE(map.Insert(Span(At(2026, 5, 4, 14, 0), 0), nullptr));
  EXPECT_EQ(map.GetSize(), 2);

  EXPECT_EQ(map.Find(Span(At(2026, 5, 4, 12, 59), 0)), noon);
  EXPECT_EQ(map.Find(Span(At(2026, 5, 4, 9, 0), kHourMs)), morning);  // touches its start
  EXPECT_EQ(map.Find(Span(At(2026, 5, 4, 11, 30), 0)), nullptr);
  EXPECT_TRUE(map.AllEndBefore(Span(At(2026, 5, 4, 13, 0, 0, 1), 0)));
  EXPECT_FALSE(map.AllEndBefore(Span(At(2026, 5, 4, 13, 0), 0)));
  EXPECT_EQ(map.Take(Span(At(2026, 5, 4, 10, 30), 0)), morning);
  EXPECT_EQ(map.GetSize(), 1);
}

namespace {

class TimerTaskStore : public ::testing::Test {
 protected:
  FakeClock clock_{At(2026, 5, 1, 8, 0)};
  CTimerTaskArray store_{clock_.AsClock()};
};

}  // namespace

TEST_F(TimerTaskStore, AddTaskRefusesSpansThatTouchOrOverlapAQueuedOne) {
  auto first = std::make_shared<ProbeJob>();
  CTimerDate date = Span(At(2026, 5, 4, 10, 0), kHourMs);
  ASSERT_TRUE(store_.AddTask(date, first));
  EXPECT_TRUE(SameInstant(first->GetDate().start, date.start));

  const SYSTEMTIME refused[] = {At(2026, 5, 4, 11, 0), At(2026, 5, 4, 9, 0), At(2026, 5, 4, 10, 30)};
  for (const SYSTEMTIME& start : refused) {
    auto job = std::make_shared<ProbeJob>();
    CTimerDate other = Span(start, kHourMs);
    EXPECT_FALSE(store_.AddTask(other, job));
    EXPECT_EQ(job.use_count(), 1) << "a refused job is not kept";
  }
  CTimerDate justAfter = Span(At(2026, 5, 4, 11, 0, 0, 1), kHourMs);
  auto second = std::make_shared<ProbeJob>();
  EXPECT_TRUE(store_.AddTask(justAfter, second));
  EXPECT_EQ(store_.GetCount(), 2);
  EXPECT_EQ(store_.GetTask(Span(At(2026, 5, 4, 10, 15), kMinuteMs)), first);
  EXPECT_EQ(store_.GetTask(Span(At(2026, 5, 4, 11, 30), 0)), second);
  EXPECT_EQ(store_.GetTask(Span(At(2026, 5, 4, 13, 0), 0)), nullptr);
}

TEST_F(TimerTaskStore, AddTaskRollsAnEveryDayDateToToday) {
  clock_.Set(At(2026, 3, 10, 14, 0));
  auto daily = std::make_shared<ProbeJob>();
  CTimerDate yesterday = Span(At(2026, 3, 9, 9, 0), kHourMs, true);
  ASSERT_TRUE(store_.AddTask(yesterday, daily));
  EXPECT_TRUE(SameInstant(yesterday.start, At(2026, 3, 10, 9, 0))) << "the caller sees the rolled date";
  EXPECT_TRUE(SameInstant(daily->GetDate().start, At(2026, 3, 10, 9, 0)));

  CTimerDate nextWeek = Span(At(2026, 3, 17, 9, 0), kHourMs, true);
  ASSERT_TRUE(store_.AddTask(nextWeek, std::make_shared<ProbeJob>()));
  EXPECT_TRUE(SameInstant(nextWeek.start, At(2026, 3, 17, 9, 0)));

  // Rolled even when refused: it now collides with today's 09:00.
  CTimerDate again = Span(At(2026, 3, 1, 9, 30), kHourMs, true);
  EXPECT_FALSE(store_.AddTask(again, std::make_shared<ProbeJob>()));
  EXPECT_TRUE(SameInstant(again.start, At(2026, 3, 10, 9, 30)));
}

TEST_F(TimerTaskStore, RequeueNextDayLandsOnTheFirstFreeDay) {
  auto daily = std::make_shared<ProbeJob>();
  CTimerDate today = Span(At(2026, 5, 1, 10, 0), kHourMs, true);
  ASSERT_TRUE(store_.AddTask(today, daily));
  CTimerDate busyTomorrow = Span(At(2026, 5, 2, 10, 30), 30 * kMinuteMs);
  CTimerDate touchingDayAfter = Span(At(2026, 5, 3, 9, 0), kHourMs);  // ends at 10:00
  ASSERT_TRUE(store_.AddTask(busyTomorrow, std::make_shared<ProbeJob>()));
  ASSERT_TRUE(store_.AddTask(touchingDayAfter, std::make_shared<ProbeJob>()));

  ASSERT_TRUE(store_.RequeueNextDay(today));
  EXPECT_EQ(store_.GetTask(today), nullptr);
  EXPECT_EQ(store_.GetTask(Span(At(2026, 5, 4, 10, 0), 0)), daily);
  EXPECT_TRUE(SameInstant(daily->GetDate().start, At(2026, 5, 4, 10, 0)));
  EXPECT_TRUE(daily->GetDate().everyday);
  EXPECT_EQ(store_.GetCount(), 3);
  EXPECT_FALSE(store_.RequeueNextDay(today));
}

TEST_F(TimerTaskStore, RemovingAndErasingAQueuedJobStopsNothing) {
  auto job = std::make_shared<ProbeJob>();
  CTimerDate date = Span(At(2026, 5, 1, 10, 0), kHourMs);
  ASSERT_TRUE(store_.AddTask(date, job));
  EXPECT_TRUE(store_.RemoveTask(Span(At(2026, 5, 1, 10, 30), 0)));
  EXPECT_EQ(job->stops, 0);
  EXPECT_EQ(store_.GetCount(), 0);
  EXPECT_FALSE(store_.RemoveTask(date));

  ASSERT_TRUE(store_.AddTask(date, job));
  EXPECT_EQ(store_.EraseTask(date), 1);
  EXPECT_EQ(store_.GetTask(date), nullptr);
  EXPECT_EQ(store_.Shutdown(), 1);
  EXPECT_EQ(job->stops, 0);
}

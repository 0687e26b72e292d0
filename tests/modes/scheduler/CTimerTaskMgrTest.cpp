// The scheduler's worker on a clock the test sets: when runs start, when they are asked to stop,
// and how removing, shutting down and destroying end them. Waits are generous: a pass comes every
// 250 ms, and "nothing happens" is checked over several passes.
#include <gtest/gtest.h>

#include <QtCore/qtestsupport_core.h>

#include <memory>
#include <mutex>
#include <vector>

#include "modes/scheduler/CTimerTaskMgr.h"
#include "scheduler_fixtures.h"
#include "tests/support/qt_eventually.h"

namespace {

constexpr int kSeveralPassesMs = 1000;

class Scheduler : public ::testing::Test {
 protected:
  Scheduler() {
    mgr_->SetTaskEndCallback([this](CTimerDate date, void* context) {
      std::lock_guard lock(mutex_);
      ended_.push_back(date);
      contexts_.push_back(context);
    });
  }

  std::vector<CTimerDate> Ended() {
    std::lock_guard lock(mutex_);
    return ended_;
  }

  std::shared_ptr<ProbeJob> Queue(CTimerDate date) {
    auto job = std::make_shared<ProbeJob>();
    EXPECT_TRUE(mgr_->AddTask(date, job));
    return job;
  }

  FakeClock clock_{At(2026, 6, 1, 9, 0)};
  std::mutex mutex_;
  std::vector<CTimerDate> ended_;
  std::vector<void*> contexts_;
  // Last, so that its runs end (and call back) before the rest goes.
  std::unique_ptr<CTimerTaskMgr> mgr_ = std::make_unique<CTimerTaskMgr>(clock_.AsClock(), clock_.AsSteady());
};

}  // namespace

TEST_F(Scheduler, RunsAJobFromItsStartAndAsksItToStopOnceAfterItsEnd) {
  const CTimerDate date = Span(At(2026, 6, 1, 10, 0), kHourMs);
  auto job = Queue(date);
  QTest::qWait(kSeveralPassesMs);
  EXPECT_EQ(job->starts, 0);

  clock_.Set(At(2026, 6, 1, 10, 0));
  ASSERT_EVENTUALLY(job->starts == 1);
  EXPECT_TRUE(SameInstant(mgr_->GetRunningDate().start, date.start));
  EXPECT_EQ(mgr_->GetCount(), 1) << "a one-time job leaves the queue when it runs";
  // A running span that does not end before the new start refuses it.
  CTimerDate overlapping = Span(At(2026, 6, 1, 10, 30), kHourMs);
  EXPECT_FALSE(mgr_->AddTask(overlapping, std::make_shared<ProbeJob>()));
  auto later = Queue(Span(At(2026, 6, 1, 11, 0, 0, 1), kHourMs));
  QTest::qWait(kSeveralPassesMs);
  EXPECT_EQ(job->stops, 0);

  clock_.Set(At(2026, 6, 1, 11, 0));
  ASSERT_EVENTUALLY(job->finishedRuns == 1);
  ASSERT_EVENTUALLY(Ended().size() == 1);
  EXPECT_TRUE(SameInstant(Ended()[0].start, date.start));
  EXPECT_EQ(contexts_[0], nullptr);
  EXPECT_EQ(mgr_->GetCount(), 1);
  EXPECT_EQ(mgr_->GetRunningDate().duration, 0u) << "nothing runs: a zero date";
  QTest::qWait(kSeveralPassesMs);
  EXPECT_EQ(job->stops, 1);
  EXPECT_EQ(later->starts, 0);
}

TEST_F(Scheduler, AnEveryDayRunEndsByItsOwnSpanWhileTheJobWaitsForTomorrow) {
  const CTimerDate date = Span(At(2026, 6, 1, 10, 0), kHourMs, true);
  auto job = Queue(date);
  clock_.Set(At(2026, 6, 1, 10, 0));
  ASSERT_EVENTUALLY(job->starts == 1);
  const CTimerDate tomorrow = Span(At(2026, 6, 2, 10, 0), kHourMs, true);
  EXPECT_EQ(mgr_->GetTask(tomorrow), job);
  EXPECT_TRUE(SameInstant(job->GetDate().start, tomorrow.start));
  // Measured from tomorrow's date, the run would look long over (or, unsigned, wrap) and stop.
  QTest::qWait(kSeveralPassesMs);
  EXPECT_EQ(job->stops, 0);

  clock_.Set(At(2026, 6, 1, 11, 0));
  ASSERT_EVENTUALLY(Ended().size() == 1);
  EXPECT_TRUE(SameInstant(Ended()[0].start, date.start));
  EXPECT_EQ(mgr_->GetCount(), 1);

  clock_.Set(At(2026, 6, 2, 10, 0));
  ASSERT_EVENTUALLY(job->starts == 2);
  EXPECT_TRUE(SameInstant(mgr_->GetRunningDate().start, tomorrow.start));
  EXPECT_TRUE(SameInstant(job->GetDate().start, At(2026, 6, 3, 10, 0)));
}

TEST_F(Scheduler, ARunIsNotEndedWhileTheClockIsSetBackBeforeItsStart) {
  auto job = Queue(Span(At(2026, 6, 1, 10, 0), kHourMs));
  clock_.Set(At(2026, 6, 1, 10, 30));
  ASSERT_EVENTUALLY(job->starts == 1);
  clock_.Set(At(2026, 6, 1, 9, 0));
  QTest::qWait(kSeveralPassesMs);
  EXPECT_EQ(job->stops, 0);
  clock_.Set(At(2026, 6, 1, 11, 0));
  ASSERT_EVENTUALLY(job->stops == 1);
}

TEST_F(Scheduler, AWallClockSetBackEndsARunOnceItsLengthHasPassedOnTheSteadyClock) {
  auto job = Queue(Span(At(2026, 6, 1, 10, 0), 30 * kMinuteMs));
  clock_.Set(At(2026, 6, 1, 10, 0));
  ASSERT_EVENTUALLY(job->starts == 1);
  clock_.AdvanceSteady(10 * kMinuteMs);
  clock_.Set(At(2026, 6, 1, 10, 10));
  // Summer time ends: the wall clock goes back an hour, the run's end is an hour further away.
  clock_.Set(At(2026, 6, 1, 9, 10));
  clock_.AdvanceSteady(20 * kMinuteMs - 1);
  QTest::qWait(kSeveralPassesMs);
  EXPECT_EQ(job->stops, 0);
  clock_.AdvanceSteady(1);
  ASSERT_EVENTUALLY(job->stops == 1);
  ASSERT_EVENTUALLY(job->finishedRuns == 1);
}

TEST_F(Scheduler, SpansThatEndedUnseenAreMissedAndOneStillGoingRecordsWhatRemains) {
  auto once = Queue(Span(At(2026, 6, 1, 10, 0), kHourMs));
  auto daily = Queue(Span(At(2026, 6, 1, 12, 0), kHourMs, true));
  // Four days asleep; the machine wakes half way through the fifth day's span.
  clock_.Set(At(2026, 6, 5, 12, 30));
  ASSERT_EVENTUALLY(daily->starts == 1);
  EXPECT_TRUE(SameInstant(mgr_->GetRunningDate().start, At(2026, 6, 5, 12, 0)));
  EXPECT_TRUE(SameInstant(daily->GetDate().start, At(2026, 6, 6, 12, 0)));
  QTest::qWait(kSeveralPassesMs);
  EXPECT_EQ(once->starts, 0);
  const auto onceMissed = once->MissedSpans();
  ASSERT_EQ(onceMissed.size(), 1u);
  EXPECT_TRUE(SameInstant(onceMissed[0].start, At(2026, 6, 1, 10, 0)));
  const auto dailyMissed = daily->MissedSpans();
  ASSERT_EQ(dailyMissed.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(SameInstant(dailyMissed[i].start, At(2026, 6, 1 + i, 12, 0))) << i;
  EXPECT_EQ(mgr_->GetCount(), 2) << "the run, and the daily job waiting for tomorrow";

  // What remained was half an hour.
  clock_.AdvanceSteady(30 * kMinuteMs - 1);
  QTest::qWait(kSeveralPassesMs);
  EXPECT_EQ(daily->stops, 0);
  clock_.AdvanceSteady(1);
  ASSERT_EVENTUALLY(daily->stops == 1);
  EXPECT_EQ(daily->MissedSpans().size(), 4u);
}

TEST_F(Scheduler, RemovingARunningJobReturnsOnlyAfterItsRunHasEnded) {
  const CTimerDate date = Span(At(2026, 6, 1, 10, 0), kHourMs);
  auto job = Queue(date);
  clock_.Set(At(2026, 6, 1, 10, 0));
  ASSERT_EVENTUALLY(job->starts == 1);
  EXPECT_TRUE(mgr_->RemoveTask(date));
  EXPECT_EQ(job->stops, 1);
  EXPECT_EQ(job->finishedRuns, 1);
  EXPECT_EQ(Ended().size(), 1u);
  EXPECT_EQ(mgr_->GetCount(), 0);
  EXPECT_FALSE(mgr_->RemoveTask(date));
}

TEST_F(Scheduler, ShutdownEmptiesTheQueueAndWaitsForEveryRun) {
  auto running = Queue(Span(At(2026, 6, 1, 10, 0), kHourMs));
  auto queued = Queue(Span(At(2026, 6, 1, 12, 0), kHourMs));
  clock_.Set(At(2026, 6, 1, 10, 0));
  ASSERT_EVENTUALLY(running->starts == 1);
  EXPECT_EQ(mgr_->Shutdown(), 1);
  EXPECT_EQ(running->finishedRuns, 1);
  EXPECT_EQ(mgr_->GetCount(), 0);
  clock_.Set(At(2026, 6, 1, 12, 0));
  QTest::qWait(kSeveralPassesMs);
  EXPECT_EQ(queued->starts, 0);
  EXPECT_EQ(running->stops, 1);
}

TEST_F(Scheduler, DestroyingTheSchedulerStopsItsRunsAndJoinsItsThreads) {
  EXPECT_TRUE(mgr_->IsRunning());
  EXPECT_EQ(mgr_->GetInterval(), 250);
  EXPECT_TRUE(mgr_->StartWorker()) << "the one worker exists";
  auto job = Queue(Span(At(2026, 6, 1, 10, 0), kHourMs));
  clock_.Set(At(2026, 6, 1, 10, 0));
  ASSERT_EVENTUALLY(job->starts == 1);
  mgr_.reset();
  EXPECT_EQ(job->stops, 1);
  EXPECT_EQ(job->finishedRuns, 1);
  EXPECT_EQ(Ended().size(), 1u);
  EXPECT_EQ(job.use_count(), 1) << "no run thread still holds the job";
}

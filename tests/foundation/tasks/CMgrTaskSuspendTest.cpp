// Suspending and resuming tasks by name; a suspended task parks its worker at its next check.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/tasks/CMgrTask.h"
#include "probe_task.h"

namespace {

struct SuspendFixture : ::testing::Test {
  // "checking" runs and is suspended; once released it parks at its check. "next" is queued.
  void SuspendWhileRunning() {
    checking->CheckingSuspension();
    ASSERT_TRUE(StartBlocking(pool, L"checking", checking));
    pool.AddTask(L"next", next);
    ASSERT_TRUE(pool.SuspendTaskByName(L"checking"));
    EXPECT_TRUE(checking->HasState(ITask::kSuspended));
    EXPECT_FALSE(checking->HasState(ITask::kSuspendRequested));
    checking->Release();
    ASSERT_TRUE(WaitUntil([&] { return checking->atCheck.load(); }));
  }

  Journal journal;
  std::shared_ptr<ProbeTask> checking = std::make_shared<ProbeTask>("checking", journal);
  std::shared_ptr<ProbeTask> next = std::make_shared<ProbeTask>("next", journal);
  CMgrTask pool;
};

}  // namespace

TEST_F(SuspendFixture, ASuspendedTaskParksWhileTheQueuedOnesGoOnUntilItIsResumed) {
  EXPECT_FALSE(pool.SuspendTaskByName(L"absent"));
  EXPECT_FALSE(pool.ResumeTaskByName(L"absent"));
  next->Blocking();
  SuspendWhileRunning();
  // The parked worker does not count as running, so a second one takes the queued task.
  ASSERT_TRUE(WaitUntil([&] { return next->runs == 1; }));
  next->Release();
  ASSERT_TRUE(WaitUntil([&] { return !pool.HasTask(L"next"); }));
  EXPECT_FALSE(checking->pastCheck);
  EXPECT_TRUE(pool.IsBusy());  // the parked worker is still alive
  EXPECT_TRUE(pool.HasTask(L"checking"));

  ASSERT_TRUE(pool.ResumeTaskByName(L"checking"));
  ASSERT_TRUE(WaitUntil([&] { return checking->ran.load(); }));
  EXPECT_TRUE(checking->checkResult);
  EXPECT_TRUE(checking->HasState(ITask::kResumed));
  EXPECT_FALSE(checking->HasState(ITask::kSuspended));
  ASSERT_TRUE(WaitUntil([&] { return !pool.IsBusy(); }));
  EXPECT_EQ(pool.GetTaskCount(), 0u);
}

TEST_F(SuspendFixture, AResumeWhileAnotherTaskRunsWaitsForThatTasksEnd) {
  next->Blocking();
  SuspendWhileRunning();
  ASSERT_TRUE(WaitUntil([&] { return next->runs == 1; }));
  // The maximum is taken by "next": the request stays for the worker to carry out later.
  ASSERT_TRUE(pool.ResumeTaskByName(L"checking"));
  EXPECT_TRUE(checking->HasState(ITask::kResumeRequested | ITask::kSuspended));
  EXPECT_FALSE(checking->pastCheck);

  next->Release();
  ASSERT_TRUE(WaitUntil([&] { return checking->ran.load(); }));
  EXPECT_TRUE(checking->HasState(ITask::kResumed));
  EXPECT_FALSE(checking->HasState(ITask::kResumeRequested));
  ASSERT_TRUE(WaitUntil([&] { return !pool.IsBusy(); }));
}

TEST_F(SuspendFixture, ATaskSuspendedBeforeItRanWaitsForItsResume) {
  auto first = std::make_shared<ProbeTask>("first", journal);
  ASSERT_TRUE(StartBlocking(pool, L"first", first));
  pool.AddTask(L"next", next);
  ASSERT_TRUE(pool.SuspendTaskByName(L"next"));
  EXPECT_FALSE(next->HasState(ITask::kQueued));
  first->Release();
  ASSERT_TRUE(WaitUntil([&] { return !pool.IsBusy(); }));
  EXPECT_EQ(next->runs, 0);
  EXPECT_TRUE(pool.HasTask(L"next"));

  // No worker is left; resuming queues it again and starts one.
  ASSERT_TRUE(pool.ResumeTaskByName(L"next"));
  ASSERT_TRUE(WaitUntil([&] { return next->ran.load(); }));
}

TEST_F(SuspendFixture, ATaskThatNeverChecksStillParksItsWorkerWhenRunReturns) {
  auto silent = std::make_shared<ProbeTask>("silent", journal);
  ASSERT_TRUE(StartBlocking(pool, L"silent", silent));
  ASSERT_TRUE(pool.SuspendTaskByName(L"silent"));
  silent->Release();
  ASSERT_TRUE(WaitUntil([&] { return silent->ran.load(); }));
  // Still listed and its worker parked: it must not go on to the next task.
  pool.AddTask(L"next", next);
  ASSERT_TRUE(WaitUntil([&] { return next->ran.load(); }));
  EXPECT_TRUE(pool.HasTask(L"silent"));
  EXPECT_TRUE(pool.IsBusy());

  ASSERT_TRUE(pool.ResumeTaskByName(L"silent"));
  ASSERT_TRUE(WaitUntil([&] { return !pool.IsBusy(); }));
  EXPECT_FALSE(pool.HasTask(L"silent"));
  EXPECT_EQ(pool.GetActiveCount(), 0);
}

TEST_F(SuspendFixture, CancelAllWakesASuspendedTaskAndJoinsItsWorker) {
  SuspendWhileRunning();
  ASSERT_TRUE(WaitUntil([&] { return next->ran.load(); }));
  EXPECT_TRUE(pool.CancelAll());
  EXPECT_TRUE(checking->pastCheck);
  EXPECT_FALSE(checking->checkResult);  // the check tells Run it was cancelled
  EXPECT_EQ(checking->stops, 1);
  EXPECT_TRUE(checking->HasState(ITask::kResumed | ITask::kStopped));
  EXPECT_FALSE(checking->HasState(ITask::kSuspended));
  EXPECT_FALSE(pool.IsBusy());
  EXPECT_EQ(pool.GetTaskCount(), 0u);
}

TEST_F(SuspendFixture, SuspendAllTakesQueuedTasksOffAndResumeAllPutsThemBack) {
  auto first = std::make_shared<ProbeTask>("first", journal);
  ASSERT_TRUE(StartBlocking(pool, L"first", first));
  pool.AddTask(L"next", next);
  EXPECT_TRUE(pool.SuspendAll());
  EXPECT_FALSE(next->HasState(ITask::kQueued));
  EXPECT_TRUE(first->HasState(ITask::kSuspendRequested));

  EXPECT_TRUE(pool.ResumeAll());
  EXPECT_TRUE(next->HasState(ITask::kQueued));
  EXPECT_FALSE(first->HasState(ITask::kSuspendRequested));
  first->Release();
  ASSERT_TRUE(WaitUntil([&] { return next->ran.load(); }));
  ASSERT_TRUE(WaitUntil([&] { return !pool.IsBusy(); }));
}

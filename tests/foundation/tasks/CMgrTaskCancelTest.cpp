// Cancelling one task by name, and the whole pool.
#include <gtest/gtest.h>

#include <future>
#include <memory>

#include "foundation/tasks/CMgrTask.h"
#include "probe_task.h"

namespace {

struct CancelFixture : ::testing::Test {
  // A pool whose one worker is held inside "running" while "queued" waits behind it.
  void StartRunningAndQueued() {
    ASSERT_TRUE(StartBlocking(pool, L"running", running));
    pool.AddTask(L"queued", queued);
  }

  Journal journal;
  std::shared_ptr<ProbeTask> running = std::make_shared<ProbeTask>("running", journal);
  std::shared_ptr<ProbeTask> queued = std::make_shared<ProbeTask>("queued", journal);
  CMgrTask pool;
};

}  // namespace

TEST_F(CancelFixture, CancellingAQueuedTaskStopsItAndItNeverRuns) {
  StartRunningAndQueued();
  EXPECT_FALSE(pool.CancelTaskByName(L"absent"));
  EXPECT_TRUE(pool.CancelTaskByName(L"queued"));
  EXPECT_EQ(queued->stops, 1);
  EXPECT_FALSE(pool.HasTask(L"queued"));
  EXPECT_TRUE(queued->HasState(ITask::kStopped));
  EXPECT_FALSE(queued->HasState(ITask::kQueued));

  running->Release();
  ASSERT_TRUE(WaitUntil([&] { return !pool.IsBusy(); }));
  EXPECT_EQ(queued->runs, 0);
}

TEST_F(CancelFixture, ACancelledRunningTaskStaysListedUntilRunReturns) {
  running->IgnoringStop();
  StartRunningAndQueued();
  EXPECT_TRUE(pool.CancelTaskByNameWithCode(L"running", 7));
  EXPECT_EQ(running->stops, 1);
  EXPECT_EQ(running->lastCode, 7);
  EXPECT_TRUE(running->HasState(ITask::kRunning | ITask::kStopped));
  EXPECT_FALSE(running->HasState(ITask::kStopRequested));
  EXPECT_TRUE(pool.HasTask(L"running"));

  running->Release();
  ASSERT_TRUE(WaitUntil([&] { return !pool.HasTask(L"running"); }));
  ASSERT_TRUE(WaitUntil([&] { return queued->ran.load(); }));  // the next one still gets its turn
}

TEST_F(CancelFixture, CancelAllWaitsForARunThatIgnoresStop) {
  running->IgnoringStop();
  StartRunningAndQueued();
  auto cancelled = std::async(std::launch::async, [&] { return pool.CancelAll(); });
  ASSERT_TRUE(WaitUntil([&] { return running->stops == 1; }));
  EXPECT_EQ(queued->stops, 1);
  EXPECT_EQ(cancelled.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);

  running->Release();
  EXPECT_TRUE(cancelled.get());
  EXPECT_TRUE(running->ran);  // Run had ended when CancelAll returned
  EXPECT_EQ(queued->runs, 0);
  EXPECT_FALSE(pool.IsBusy());
  EXPECT_EQ(pool.GetTaskCount(), 0u);
}

namespace {

// A task whose Stop returns only once its Run has ended and the pool has let it go.
struct WaitingStopTask : ProbeTask {
  WaitingStopTask(Journal& journal, CMgrTask& pool) : ProbeTask("waiting", journal), pool_(pool) {}
  bool Stop() override {
    ProbeTask::Stop();
    EXPECT_TRUE(WaitUntil([&] { return !pool_.HasTask(L"running"); }));
    return true;
  }
  CMgrTask& pool_;
};

}  // namespace

TEST_F(CancelFixture, CancelAllStopsTheQueuedTasksWhileTheListShrinksUnderIt) {
  running = std::make_shared<WaitingStopTask>(journal, pool);
  StartRunningAndQueued();
  EXPECT_TRUE(pool.CancelAll());
  EXPECT_EQ(queued->runs, 0);
  EXPECT_EQ(queued->stops, 1);
}

TEST_F(CancelFixture, CancelAllWithCodeWithoutJoinLeavesTheWorkersRunning) {
  running->IgnoringStop();
  StartRunningAndQueued();
  EXPECT_TRUE(pool.CancelAllWithCode(false, 3));
  EXPECT_EQ(running->lastCode, 3);
  EXPECT_EQ(queued->lastCode, 3);
  EXPECT_TRUE(pool.IsBusy());
  EXPECT_TRUE(pool.HasTask(L"running"));
  running->Release();
  ASSERT_TRUE(WaitUntil([&] { return !pool.IsBusy(); }));
  EXPECT_EQ(queued->runs, 0);
}

TEST_F(CancelFixture, ThePoolWorksAgainAfterCancelAll) {
  StartRunningAndQueued();
  pool.CancelAll();
  auto later = std::make_shared<ProbeTask>("later", journal);
  pool.AddTask(L"queued", later);
  ASSERT_TRUE(WaitUntil([&] { return later->ran.load(); }));
}

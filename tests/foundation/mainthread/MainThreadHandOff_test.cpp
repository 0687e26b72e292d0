// Hand-off of callables to the user-interface thread through owners and the one queue.
#include <gtest/gtest.h>


#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/mainthread/CMainThreadTaskQueue.h"
#include "foundation/mainthread/CMgrMainThreadTask.h"
#include "platform/win32/core/message_loop.h"
#include "platform/win32/core/threads.h"
#include "platform/win32/core/ui_dispatcher.h"
#include "tests/support/HandOffTarget.h"

namespace {

// Records which callable ran, how often and on which thread.
struct RunLog {
  std::mutex mutex;
  std::vector<int> order;
  std::map<int, int> runs;
  std::map<int, DWORD> threads;
  void Add(int tag) {
    std::lock_guard lock(mutex);
    order.push_back(tag);
    ++runs[tag];
    threads[tag] = GetCurrentThreadId();
  }
  size_t Count() {
    std::lock_guard lock(mutex);
    return order.size();
  }
};

MainThreadFunction Logging(RunLog& log, int tag) {
  return [&log, tag](unsigned, unsigned, long) {
    log.Add(tag);
    return tag;
  };
}

}  // namespace

TEST(MainThreadHandOff, IdsComeFromOneCounterStartingAtOne) {
  // The counter starts once per process: a fresh one shows the first id, however often this runs.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        CMgrMainThreadTask first;
        std::_Exit(first.GetId());
      },
      testing::ExitedWithCode(1), "");
  CMgrMainThreadTask owner;
  RunLog log;
  EXPECT_EQ(owner.PostTask(0, 0, 0, false, Logging(log, 1)), owner.GetId() + 1);
  CMgrMainThreadTask second;
  EXPECT_EQ(second.GetId(), owner.GetId() + 2);
}

TEST(MainThreadHandOff, StressEightThreadsRunEachCallableOnceInOrderPerThread) {
  HandOffTarget target;
  constexpr int kThreads = 8;
  constexpr int kPosts = 10000;
  CMgrMainThreadTask shared;
  std::vector<std::vector<int>> seen(kThreads);  // touched only on the user-interface thread
  std::atomic<int> total{0};
  std::atomic<bool> offThread{false};
  const DWORD ui = GetCurrentThreadId();
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      for (int i = 0; i < kPosts; ++i) {
        shared.PostTask(t, i, 0, false, [&](unsigned thread, unsigned seq, long) {
          if (GetCurrentThreadId() != ui) offThread = true;
          seen[thread].push_back(static_cast<int>(seq));
          ++total;
          return 0;
        });
      }
    });
  }
  for (auto& p : posters) p.join();
  ASSERT_TRUE(PumpUntil([&] { return total.load() == kThreads * kPosts; }));
  PumpFor(50);
  EXPECT_EQ(total.load(), kThreads * kPosts);
  EXPECT_FALSE(offThread.load());
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPosts));
    for (int i = 0; i < kPosts; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
  }
  EXPECT_EQ(shared.GetTaskCount(), 0u);
}

TEST(MainThreadHandOff, SyncPostFromWorkerCompletesWhileTheUiThreadRunsAModalLoop) {
  HandOffTarget target;
  CMgrMainThreadTask owner;
  RunLog log;
  CMessageLoop modal;
  std::atomic<bool> returned{false};
  std::thread worker;
  owner.PostTask(0, 0, 0, false, [&](unsigned, unsigned, long) {
    worker = std::thread([&] {
      owner.PostTask(0, 0, 0, true, Logging(log, 7));
      returned = true;
      owner.PostTask(0, 0, 0, false, [&](unsigned, unsigned, long) {
        modal.Quit(1);
        return 0;
      });
    });
    return modal.Run();
  });
  ASSERT_TRUE(PumpUntil([&] { return returned.load() && !modal.IsRunning(); }));
  worker.join();
  ASSERT_EQ(log.runs[7], 1);
  EXPECT_EQ(log.threads[7], GetCurrentThreadId());
}

TEST(MainThreadHandOff, AsyncPostsBeforeTheWindowWaitAndArriveGroupedByOwner) {
  RunLog log;
  auto first = std::make_unique<CMgrMainThreadTask>();
  auto second = std::make_unique<CMgrMainThreadTask>();
  second->PostTask(0, 0, 0, false, Logging(log, 21));
  first->PostTask(0, 0, 0, false, Logging(log, 11));
  second->PostTask(0, 0, 0, false, Logging(log, 22));
  first->PostTask(0, 0, 0, false, Logging(log, 12));
  PumpFor(100);
  EXPECT_EQ(log.Count(), 0u);
  HandOffTarget target;
  ASSERT_TRUE(PumpUntil([&] { return log.Count() == 4; }));
  EXPECT_EQ(log.order, (std::vector<int>{11, 12, 21, 22}));
  first.reset();
  second.reset();
  EXPECT_EQ(log.Count(), 4u);
}

TEST(MainThreadHandOff, SyncPostOnTheUiThreadBeforeTheWindowRunsAtOnceAndOnlyOnce) {
  RunLog log;
  {
    CMgrMainThreadTask owner;
    owner.PostTask(0, 0, 0, true, Logging(log, 5));
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_EQ(owner.GetTaskCount(), 0u);
  }
  EXPECT_EQ(log.runs[5], 1);
}

TEST(MainThreadHandOff, SyncPostFromWorkerBeforeTheWindowWaitsForIt) {
  RunLog log;
  CMgrMainThreadTask owner;
  std::atomic<bool> returned{false};
  std::thread worker([&] {
    owner.PostTask(0, 0, 0, true, Logging(log, 9));
    returned = true;
  });
  PumpFor(300);
  EXPECT_FALSE(returned.load());
  HandOffTarget target;
  ASSERT_TRUE(PumpUntil([&] { return returned.load(); }));
  worker.join();
  EXPECT_EQ(log.runs[9], 1);
  EXPECT_EQ(log.threads[9], GetCurrentThreadId());
}

TEST(MainThreadHandOff, SyncPostToADestroyedTargetRunsOnTheUiThreadBeforeItReturns) {
  RunLog log;
  CMgrMainThreadTask owner;
  {
    // On the user-interface thread a dead target is no target: the callable runs at once.
    HandOffTarget target;
    DestroyWindow(target.hwnd());
    owner.PostTask(0, 0, 0, true, Logging(log, 1));
    EXPECT_EQ(log.runs[1], 1);
  }
  // A worker's send that the target's destruction released waits for the next target.
  auto first = std::make_unique<HandOffTarget>();
  const HWND dying = first->hwnd();
  std::atomic<bool> returned{false};
  std::thread worker([&] {
    owner.PostTask(0, 0, 0, true, Logging(log, 2));
    returned = true;
  });
  while (!win32_core::UiDispatcher::Instance()->HasBlockedSender(dying)) std::this_thread::yield();
  DestroyWindow(dying);
  HandOffTarget next;
  ASSERT_TRUE(PumpUntil([&] { return returned.load(); }));
  worker.join();
  EXPECT_EQ(log.runs[2], 1);
  EXPECT_EQ(log.threads[2], GetCurrentThreadId());
  first.reset();
}

TEST(MainThreadHandOff, QueuedCallablesRunInTheOrderPosted) {
  HandOffTarget target;
  auto& queue = CMainThreadTaskQueue::GetInstance();
  CMgrMainThreadTask owner;
  {
    // A post between setting the target and delivering the waiting records waits behind them.
    RunLog log;
    queue.SetTargetWnd(nullptr);
    owner.PostTask(0, 0, 0, false, Logging(log, 1));
    queue.SetTargetWnd(target.hwnd());
    owner.PostTask(0, 0, 0, false, Logging(log, 2));
    queue.RunPending();
    ASSERT_TRUE(PumpUntil([&] { return log.Count() == 2; }));
    EXPECT_EQ(log.order, (std::vector<int>{1, 2}));
  }
  // A removed record's message still queued must not run a later record that took its place in
  // memory; several rounds, since reuse is up to the allocator.
  for (int round = 0; round < 5; ++round) {
    RunLog log;
    const int removed = owner.PostTask(0, 0, 0, false, Logging(log, 1));
    owner.PostTask(0, 0, 0, false, Logging(log, 2));
    owner.RemoveTask(removed);
    owner.PostTask(0, 0, 0, false, Logging(log, 3));
    ASSERT_TRUE(PumpUntil([&] { return log.Count() == 2; }));
    PumpFor(20);
    EXPECT_EQ(log.order, (std::vector<int>{2, 3})) << "round " << round;
  }
}

TEST(MainThreadHandOff, DestroyedOwnerRunsItsPendingCallablesOnceAndNoneLater) {
  HandOffTarget target;
  RunLog log;
  auto owner = std::make_unique<CMgrMainThreadTask>();
  for (int i = 1; i <= 3; ++i) owner->PostTask(0, 0, 0, false, Logging(log, i));
  DWORD destroyer = 0;
  std::thread([&] {
    destroyer = GetCurrentThreadId();
    owner.reset();
  }).join();
  EXPECT_EQ(log.order, (std::vector<int>{1, 2, 3}));
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(log.threads[i], destroyer);
  PumpFor(100);  // the messages still queued for them find no owner
  EXPECT_EQ(log.Count(), 3u);
}

TEST(MainThreadHandOff, OwnersDestroyedOnWorkersWhileTheUiThreadDeliversRunEachCallableOnce) {
  HandOffTarget target;
  constexpr int kOwners = 200;
  constexpr int kPosts = 50;
  std::vector<std::atomic<int>> runs(kOwners * kPosts);
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (int o = 0; o < kOwners; ++o) {
      CMgrMainThreadTask owner;
      for (int i = 0; i < kPosts; ++i) {
        owner.PostTask(0, 0, 0, false, [&runs, slot = o * kPosts + i](unsigned, unsigned, long) {
          ++runs[slot];
          return 0;
        });
      }
    }  // each owner is destroyed while the user-interface thread may be running its records
    done = true;
  });
  ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
  worker.join();
  PumpFor(100);
  for (size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i].load(), 1) << "callable " << i;
}

TEST(MainThreadHandOff, DetachedRecordsNeverRunAndMessagesForUnknownOwnersDoNothing) {
  HandOffTarget target;
  RunLog log;
  {
    CMgrMainThreadTask owner;
    const int id = owner.PostTask(0, 0, 0, false, Logging(log, 1));
    owner.DetachTask(id);
    EXPECT_FALSE(owner.HasTask(id));
    PumpFor(100);
  }
  EXPECT_EQ(log.Count(), 0u);
  EXPECT_EQ(SendMessageW(target.hwnd(), WM_MAINTHREAD_TASK, 987654, 0), 0);
}

TEST(MainThreadHandOff, ObjectCallablesReceiveTheThreeWords) {
  struct Adder : IMainThreadCallable {
    int Run(unsigned int a, unsigned int b, long c) override { return static_cast<int>(a + b + c); }
  };
  struct Capture : IMainThreadCallable {
    std::atomic<int>* out;
    explicit Capture(std::atomic<int>* o) : out(o) {}
    int Run(unsigned int a, unsigned int b, long c) override { return *out = static_cast<int>(a * 100 + b * 10 + c); }
  };
  MainThreadTaskItem item;
  item.kind = MainThreadTaskItem::kObject;
  item.object = std::make_shared<Adder>();
  item.word1 = 1, item.word2 = 2, item.word3 = 3;
  EXPECT_EQ(item.Run(), 6);
  item.object.reset();
  EXPECT_EQ(item.Run(), 0);

  HandOffTarget target;
  std::atomic<int> got{0};
  CMgrMainThreadTask owner;
  owner.PostTaskPtr(std::make_shared<Capture>(&got), 4, 5, 6, true);
  EXPECT_EQ(got.load(), 456);
}

#include "foundation/threads/threadtask.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <vector>

#include "platform/win32/dialogs/message_box_responder.h"
#include "wait_for.h"

namespace {

bool StopRequested(bool& flag) { return std::atomic_ref<bool>(flag).load(); }

}  // namespace

TEST(ThreadTask, StartingTwiceRunsOneWorker) {
  std::atomic<int> runs{0};
  bool stop = true;  // start must clear it
  threadtask<bool> task;
  task.SetTask(std::packaged_task<bool()>([&] {
    ++runs;
    while (!StopRequested(stop)) std::this_thread::yield();
    return true;
  }));
  task.SetStopFlag(&stop);
  ASSERT_TRUE(task.start());
  const auto worker = task.GetThreadId();
  EXPECT_NE(worker, 0u);
  EXPECT_TRUE(task.start());
  EXPECT_EQ(task.GetThreadId(), worker);
  EXPECT_TRUE(task.IsRunning());

  task.Stop();
  EXPECT_TRUE(stop);
  EXPECT_EQ(runs.load(), 1);
  EXPECT_FALSE(task.IsRunning());
  EXPECT_EQ(task.GetThreadId(), 0u);
}

TEST(ThreadTask, IsRunningTurnsFalseWhenTheJobReturnsBeforeAnyJoin) {
  std::promise<void> release;
  auto released = release.get_future();
  threadtask<bool> task;
  task.SetTask(std::packaged_task<bool()>([&] {
    released.wait();
    return true;
  }));
  ASSERT_TRUE(task.start());
  EXPECT_TRUE(task.IsRunning());
  release.set_value();
  EXPECT_TRUE(WaitFor([&] { return !task.IsRunning(); }));
  EXPECT_NE(task.GetThreadId(), 0u);  // not joined yet
}

TEST(ThreadTask, AJobRunsOnceUntilANewOneIsSet) {
  std::atomic<int> runs{0};
  auto job = [&] {
    ++runs;
    return true;
  };
  threadtask<bool> task;
  EXPECT_FALSE(task.start());  // nothing set
  task.SetTask(std::packaged_task<bool()>(job));
  ASSERT_TRUE(task.start());
  ASSERT_TRUE(WaitFor([&] { return !task.IsRunning(); }));
  EXPECT_FALSE(task.start());

  task.SetTask(std::packaged_task<bool()>(job));
  EXPECT_TRUE(task.start());
  task.Stop();
  EXPECT_EQ(runs.load(), 2);
}

TEST(ThreadTask, JoinFromTheJobItselfIsRefusedWithAMessage) {
  std::vector<std::wstring> shown;
  SetMessageBoxResponder([&](const std::wstring& text, const std::wstring& caption, UINT) {
    shown.push_back(caption + L"|" + text);
    return IDOK;
  });
  std::atomic<bool> done{false};
  std::promise<void> started;  // the job touches its task only once start has stored the worker
  threadtask<bool> task;
  task.SetTask(std::packaged_task<bool()>([&, ready = started.get_future()] {
    ready.wait();
    task.Join();
    done = true;
    return true;
  }));
  ASSERT_TRUE(task.start());
  started.set_value();
  ASSERT_TRUE(WaitFor([&] { return done.load(); }));
  task.Stop();  // another thread joins as usual
  SetMessageBoxResponder({});
  EXPECT_EQ(shown, std::vector<std::wstring>{L"err|thread id is same"});
}

TEST(ThreadTask, AJobThatDestroysItsOwnTaskDoesNotEndTheProcess) {
  SetMessageBoxResponder([](const std::wstring&, const std::wstring&, UINT) { return IDOK; });
  std::atomic<bool> done{false};
  std::promise<void> started;
  auto* task = new threadtask<bool>;
  task->SetTask(std::packaged_task<bool()>([&, ready = started.get_future()] {
    ready.wait();
    delete task;
    done = true;
    return true;
  }));
  ASSERT_TRUE(task->start());
  started.set_value();
  EXPECT_TRUE(WaitFor([&] { return done.load(); }));
  SetMessageBoxResponder({});
}

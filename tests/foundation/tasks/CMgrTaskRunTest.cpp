// Which tasks a pool runs, when, and on how many workers.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/tasks/CMgrTask.h"
#include "platform/win32/core/debug.h"
#include "probe_task.h"

namespace {

std::shared_ptr<ProbeTask> Probe(const std::string& name, Journal& journal) {
  return std::make_shared<ProbeTask>(name, journal);
}

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Restores the debug output when a test that captured it ends.
class CapturedDebugOutput {
 public:
  CapturedDebugOutput() {
    previous_ = SetDebugOutputSink([this](const std::wstring& text) {
      std::lock_guard lock(mutex_);
      text_ += text;
    });
  }
  ~CapturedDebugOutput() { SetDebugOutputSink(previous_); }
  std::wstring Text() {
    std::lock_guard lock(mutex_);
    return text_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    text_.clear();
  }

 private:
  std::mutex mutex_;
  std::wstring text_;
  DebugOutputSink previous_;
};

}  // namespace

TEST(TaskPool, RunsTasksOneAfterAnotherInOrderOfAdding) {
  Journal journal;
  CMgrTask pool;
  auto first = Probe("t0", journal);
  ASSERT_TRUE(StartBlocking(pool, L"t0", first));
  // All queued while the first still runs, so one worker takes them in turn.
  std::vector<std::shared_ptr<ProbeTask>> rest;
  for (int i = 1; i < 6; ++i) {
    rest.push_back(Probe("t" + std::to_string(i), journal));
    pool.AddTask(Wide("t" + std::to_string(i)), rest.back());
  }
  EXPECT_EQ(pool.GetTaskCount(), 6u);
  EXPECT_TRUE(pool.IsBusy());
  first->Release();
  ASSERT_TRUE(WaitUntil([&] { return !pool.IsBusy(); }));

  std::vector<std::string> expected;
  for (int i = 0; i < 6; ++i) {
    expected.push_back("start t" + std::to_string(i));
    expected.push_back("end t" + std::to_string(i));
  }
  EXPECT_EQ(journal.Events(), expected);
  EXPECT_EQ(journal.Peak(), 1);
  EXPECT_EQ(pool.GetTaskCount(), 0u);
}

TEST(TaskPool, RunsAtMostTheMaximumAtOnce) {
  Journal journal;
  CMgrTask pool(3);
  std::vector<std::shared_ptr<ProbeTask>> tasks;
  for (int i = 0; i < 8; ++i) {
    tasks.push_back(Probe("t" + std::to_string(i), journal));
    tasks.back()->Blocking();
    pool.AddTask(Wide("t" + std::to_string(i)), tasks.back());
  }
  // Releasing one running task at a time lets exactly one more start.
  for (int released = 0; released < 8; ++released) {
    const int expectedNow = std::min(3, 8 - released);
    ASSERT_TRUE(WaitUntil([&] { return journal.Now() == expectedNow; })) << released;
    for (auto& task : tasks) {
      if (task->runs == 1 && !task->ran) {
        task->Release();
        ASSERT_TRUE(WaitUntil([&] { return task->ran.load(); }));
        break;
      }
    }
  }
  ASSERT_TRUE(WaitUntil([&] { return !pool.IsBusy(); }));
  EXPECT_EQ(journal.Peak(), 3);
  for (auto& task : tasks) EXPECT_EQ(task->runs, 1);
}

TEST(TaskPool, IgnoresASecondTaskUnderAListedNameAndFreesTheNameAfterRun) {
  Journal journal;
  CMgrTask pool;
  auto first = Probe("first", journal);
  first->Blocking();
  pool.AddTask(L"x", first);
  auto second = Probe("second", journal);
  std::weak_ptr<ProbeTask> secondWatch = second;
  pool.AddTask(L"x", std::move(second));
  EXPECT_TRUE(secondWatch.expired());  // the pool only released it
  EXPECT_EQ(pool.GetTaskCount(), 1u);

  first->Release();
  ASSERT_TRUE(WaitUntil([&] { return !pool.HasTask(L"x"); }));
  auto third = Probe("third", journal);
  pool.AddTask(L"x", third);
  ASSERT_TRUE(WaitUntil([&] { return third->ran.load(); }));
  EXPECT_EQ(first->runs, 1);
  EXPECT_EQ(journal.Events(),
            (std::vector<std::string>{"start first", "end first", "start third", "end third"}));
}

// A task added just as the only worker finds nothing more to do must still run.
TEST(TaskPool, NeverStrandsATaskAddedWhileTheLastWorkerLeaves) {
  Journal journal;
  CMgrTask pool;
  for (int i = 0; i < 2000; ++i) {
    auto task = Probe("t", journal);
    pool.AddTask(L"t" + std::to_wstring(i), task);
    ASSERT_TRUE(WaitUntil([&] { return task->ran.load(); })) << "task " << i << " never ran";
  }
  // The same from several adding threads at once.
  std::vector<std::shared_ptr<ProbeTask>> tasks;
  for (int i = 0; i < 4 * 300; ++i) tasks.push_back(Probe("u", journal));
  std::vector<std::thread> adders;
  for (int t = 0; t < 4; ++t) {
    adders.emplace_back([&, t] {
      for (int i = t * 300; i < (t + 1) * 300; ++i) pool.AddTask(L"u" + std::to_wstring(i), tasks[i]);
    });
  }
  for (auto& adder : adders) adder.join();
  for (auto& task : tasks) ASSERT_TRUE(WaitUntil([&] { return task->ran.load(); }));
  EXPECT_EQ(journal.Peak(), 1);
}

TEST(TaskPool, IsBusyOnlyWhileAWorkerIsAlive) {
  Journal journal;
  CMgrTask pool;
  EXPECT_FALSE(pool.IsBusy());
  auto task = Probe("t", journal);
  task->Blocking();
  pool.AddTask(L"t", task);
  EXPECT_TRUE(pool.IsBusy());  // counted from the start, before its thread got going
  ASSERT_TRUE(WaitUntil([&] { return task->runs == 1; }));
  EXPECT_TRUE(pool.IsBusy());
  task->Release();
  ASSERT_TRUE(WaitUntil([&] { return !pool.IsBusy(); }));
  EXPECT_EQ(pool.GetActiveCount(), 0);
}

TEST(TaskPool, JoinWorkersWritesOneLinePerWorkerStartedSinceTheLastJoin) {
  CapturedDebugOutput output;
  Journal journal;
  CMgrTask pool;
  std::vector<std::thread::id> workerIds;
  // Two bursts with an idle pool between them: two workers, both finished by the join.
  for (int burst = 0; burst < 2; ++burst) {
    auto task = Probe("t", journal);
    ASSERT_TRUE(StartBlocking(pool, L"t", task));
    task->Release();
    ASSERT_TRUE(WaitUntil([&] { return !pool.IsBusy(); }));
  }
  pool.JoinWorkers();
  const std::wstring text = output.Text();
  const std::wregex line(L"线程取消： id (\\d+)\n");
  auto lines = std::distance(std::wsregex_iterator(text.begin(), text.end(), line), std::wsregex_iterator());
  EXPECT_EQ(lines, 2) << std::string(text.begin(), text.end());
  EXPECT_TRUE(std::regex_match(text, std::wregex(L"(线程取消： id \\d+\n){2}")));

  output.Clear();
  pool.JoinWorkers();
  EXPECT_EQ(output.Text(), L"");
}

TEST(TaskPool, JoinLineNamesTheWorkerThread) {
  CapturedDebugOutput output;
  std::thread::id worker;
  struct RecordingTask : ITask {
    explicit RecordingTask(std::thread::id& id) : id_(id) {}
    bool Run() override {
      id_ = std::this_thread::get_id();
      return true;
    }
    bool Stop() override { return false; }
    std::thread::id& id_;
  };
  CMgrTask pool;
  pool.AddTask(L"t", std::make_shared<RecordingTask>(worker));
  ASSERT_TRUE(WaitUntil([&] { return !pool.IsBusy(); }));
  pool.JoinWorkers();
  std::wostringstream expected;
  expected << L"线程取消： id " << worker << L"\n";
  EXPECT_EQ(output.Text(), expected.str());
}

TEST(TaskPool, ATaskThatThrowsIsReportedAndTakenOffTheList) {
  CapturedDebugOutput output;
  Journal journal;
  struct ThrowingTask : ITask {
    bool Run() override { throw std::runtime_error("broken"); }
    bool Stop() override { return false; }
  };
  CMgrTask pool;
  auto blocker = Probe("blocker", journal);
  blocker->Blocking();
  pool.AddTask(L"blocker", blocker);
  pool.AddTask(L"throws", std::make_shared<ThrowingTask>());
  auto after = Probe("after", journal);
  pool.AddTask(L"after", after);
  blocker->Release();
  ASSERT_TRUE(WaitUntil([&] { return after->ran.load(); }));  // the worker went on
  ASSERT_TRUE(WaitUntil([&] { return !pool.IsBusy(); }));
  EXPECT_FALSE(pool.HasTask(L"throws"));
  EXPECT_NE(output.Text().find(L"exception"), std::wstring::npos);
}

TEST(TaskPool, GetTaskStateOfAnAbsentNameThrowsTheLookupText) {
  CMgrTask pool;
  try {
    pool.GetTaskState(L"absent");
    FAIL() << "no throw";
  } catch (const wchar_t* text) {
    EXPECT_STREQ(text, L"call JNVector<KEY, VALUE>::Get(KEY key):\n在数组中找不到对应的key");
  }
}

// The plain conversion hook reports progress every second eligible step and cancels the run
// when its target asks to stop.
#include <gtest/gtest.h>

#include <atomic>

#include "mediaconvert/hooks/IMCProgressTarget.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/mediaconvert/state/state_media.h"

namespace {

struct Report {
  std::int64_t done;
  std::int64_t total;
  std::wstring name;
};

class RecordingTarget : public IMCProgressTarget {
 public:
  bool ReportProgress(std::int64_t done, std::int64_t total, const std::wstring& name) override {
    writes.push_back({done, total, name});
    if (stopAfterWrites > 0 && static_cast<int>(writes.size()) == stopAfterWrites) keepGoing = false;
    return true;
  }
  bool ReportReadProgress(std::int64_t done, std::int64_t total, const std::wstring& name) override {
    reads.push_back({done, total, name});
    return true;
  }
  bool KeepGoing() const override { return keepGoing; }

  std::vector<Report> reads;
  std::vector<Report> writes;
  std::atomic<bool> keepGoing{true};
  int stopAfterWrites = 0;
};

// Counts the steps after which the hook may report, then hands over to it.
class CountingHook : public IStateMachineHook {
 public:
  explicit CountingHook(IMCProgressTarget* target) : inner_(target) {}
  int StatePrepare(MCStateContext& context) override {
    if (context.currentStateId == kStateDeMux) ++reads;
    if (context.currentStateId == kStateEnCode && context.nextStateId == kStateMux) ++encodes;
    ++calls;
    return inner_.StatePrepare(context);
  }
  int reads = 0;
  int encodes = 0;
  int calls = 0;

 private:
  ConvertHook inner_;
};

class Progress : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(MakeSyncInput(input_));
    job_.streamCopyAllowed = false;
  }

  TempFolder folder_;
  const std::string input_ = folder_.File("in.mp4");
  MCConvertJob job_;
};

TEST_F(Progress, ReportsEverySecondStepWithTheInputsNameAndLength) {
  RecordingTarget target;
  CountingHook hook(&target);
  ASSERT_EQ(Convert(input_, folder_.File("out.mkv"), job_, &hook).code, 0);
  EXPECT_EQ(target.reads.size(), static_cast<std::size_t>((hook.reads + 1) / 2));
  EXPECT_EQ(target.writes.size(), static_cast<std::size_t>((hook.encodes + 1) / 2));
  ASSERT_FALSE(target.writes.empty());
  for (const auto* reports : {&target.reads, &target.writes}) {
    for (const Report& report : *reports) {
      EXPECT_EQ(report.name, std::wstring(input_.begin(), input_.end()));
      EXPECT_NEAR(static_cast<double>(report.total), 3'000'000, 50'000);
      EXPECT_LE(report.done, report.total + 50'000);
    }
  }
  EXPECT_GT(target.writes.back().done, 2'800'000);
}

TEST_F(Progress, ATargetThatStopsCancelsTheRunAfterThatStep) {
  RecordingTarget target;
  target.stopAfterWrites = 5;
  CountingHook hook(&target);
  MCStateContext context(job_, input_, folder_.File("out.mkv"));
  context.SetHook(&hook);
  EXPECT_EQ(context.Run(), 0);
  EXPECT_FALSE(context.Running());
  EXPECT_EQ(target.writes.size(), 5u);
  EXPECT_NE(context.nextStateId, kStateEnd);
}

}  // namespace

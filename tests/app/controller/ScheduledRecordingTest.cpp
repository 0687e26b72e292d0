// Scheduled recordings through the controller on the real engine, with the scheduler's clock
// moved by the test: a run installs the record's builder, records with the scheduled recall until
// its span ends and hands the mode back; a run that finds another recording refuses and logs it;
// the controller's end never waits for a run.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/controller/CBllMain.h"
#include "app/controller/mode_keys.h"
#include "app/paths/app_data_files.h"
#include "engine/output/IRecOutput.h"
#include "modes/builders/IModeBuilder.h"
#include "modes/factory/CreateModeBuilder.h"
#include "tests/app/controller/controller_main_fixture.h"
#include "tests/app/controller/timer_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/HandOffTarget.h"
#include "tests/support/media_check.h"

namespace {

using namespace std::chrono_literals;

constexpr wchar_t kBusyReason[] = L"“当前有任务正在执行，导致该任务启动失败。”";
constexpr wchar_t kMissedReason[] = L"“任务时段已过（电脑休眠或时间调整），未能录制。”";

class ScheduledRecording : public ControllerMain {
 protected:
  void SetUp() override {
    ControllerMain::SetUp();
    if (IsSkipped()) return;
    CBllMain::SetTimerClock(clock_.AsClock());
  }
  void TearDown() override {
    ControllerMain::TearDown();
    CBllMain::SetTimerClock(nullptr);
  }
  CMgrRecTimer& Timers() { return CBllMain::GetInstance()->record.timerMgr; }
  bool Add(CDataTimerRec& record) {
    CTimerDate date = record.date;
    return Timers().AddRecord(date, record, &CBllMain::GetInstance()->record.timerRecall);
  }
  bool OutputBusy() {
    IRecOutput* output = Recording().curOutput;
    return output->HasState(IRecOutput::kStateActive) || output->HasState(IRecOutput::kStateStopping);
  }
  // Moves the clock to the span's start and waits until its recording runs; the bounds of the
  // time it records until `EndRun`.
  bool StartRun(const SYSTEMTIME& start) {
    asked_ = std::chrono::steady_clock::now();
    clock_.Set(start);
    return PumpUntil([&] {
      return Recording().modes.GetCurrentKey() == kModeKeyScheduled && Recording().curOutput->HasState(IRecOutput::kStateActive);
    });
  }
  // Lets it record for `length`, moves the clock past the span's end and waits until the file is
  // finished and the mode handed back. The file.
  std::string EndRun(std::chrono::milliseconds length, const SYSTEMTIME& after, const std::wstring& previousKey) {
    const auto active = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(length);
    const auto stopping = std::chrono::steady_clock::now();
    clock_.Set(after);
    const int listed = CBllMain::GetInstance()->fileList.getCount();
    if (!PumpUntil([&] {
          return !OutputBusy() && Recording().modes.GetCurrentKey() == previousKey &&
                 CBllMain::GetInstance()->fileList.getCount() == listed + 1;
        }))
      return {};
    span_ = {SecondsBetween(active, stopping), SecondsBetween(asked_, std::chrono::steady_clock::now())};
    const auto files = OutputFiles();
    return files.empty() ? std::string() : files.back().string();
  }

  FakeClock clock_{OnDay(0, 9, 59, 58)};
  std::chrono::steady_clock::time_point asked_;
  RecordedSpan span_;
};

TEST_F(ScheduledRecording, OnceRecordsItsSpanAndHandsTheModeBack) {
  CBllMain* controller = NewController();
  auto told = std::make_shared<int>(0);
  controller->record.timerTaskAdapter.AddObserver([told] { ++*told; });
  const std::wstring previous = Recording().modes.GetCurrentKey();

  CDataTimerRec record = MakeFullscreenRecord(L"早会", Span(OnDay(0, 10, 0), 60'000));
  std::vector<CTimerDate> names, times;
  EXPECT_FALSE(Timers().CheckConflict(record.date, record, names, times));
  ASSERT_TRUE(Add(record));
  EXPECT_EQ(controller->record.timerTaskAdapter.getCount(), 1);

  ASSERT_TRUE(StartRun(OnDay(0, 10, 0)));
  EXPECT_EQ(Recording().curOutput->recall, &controller->record.timerRecall);
  EXPECT_TRUE(PumpUntil([&] { return Timers().FindRecord(record.date).state == kTimerRecRunning && *told > 0; }));
  EXPECT_EQ(controller->record.timerTaskAdapter.GetRunningRecord().name, L"早会");

  const std::string file = EndRun(2s, OnDay(0, 10, 1), previous);
  ASSERT_FALSE(file.empty());
  const MediaCheck media = CheckMedia(file);
  ASSERT_TRUE(media.opened);
  EXPECT_TRUE(span_.Holds(media.duration, 0.5));
  EXPECT_EQ(controller->fileList.GetItems().back().path, Utf8ToWideStr(file));

  // The record goes when libobs's thread hands the run back, which may come after the file is
  // listed and the mode handed back on the user-interface thread.
  EXPECT_TRUE(PumpUntil([&] { return Timers().GetRecordCount() == 0; }));
  EXPECT_TRUE(PumpUntil([&] { return ReadBytes(GetTimerQueueDataPath()).find("dataRec") == std::string::npos; }));
  EXPECT_TRUE(Eventually([&] { return Timers().GetJobCount() == 0; }));
  EXPECT_EQ(Recording().modes.FindBuilder(kModeKeyScheduled), nullptr);
}

TEST_F(ScheduledRecording, EveryDayRecordsOnEachDayWithTheSameBuilder) {
  CBllMain* controller = NewController();
  const std::wstring previous = Recording().modes.GetCurrentKey();
  CDataTimerRec record = MakeFullscreenRecord(L"每日", Span(OnDay(0, 10, 0), 60'000, true));
  const std::weak_ptr<IModeBuilder> builder = record.builder;
  ASSERT_TRUE(Add(record));
  record = {};

  std::vector<std::string> files;
  for (int day = 0; day < 2; ++day) {
    SCOPED_TRACE(day);
    ASSERT_TRUE(StartRun(OnDay(day, 10, 0)));
    files.push_back(EndRun(1s, OnDay(day, 10, 1), previous));
    ASSERT_FALSE(files.back().empty());
    const MediaCheck media = CheckMedia(files.back());
    ASSERT_TRUE(media.opened);
    EXPECT_TRUE(span_.Holds(media.duration, 0.5));

    // As the once record's removal above: the record moves on after the run is handed back.
    ASSERT_TRUE(PumpUntil([&] {
      return Timers().GetRecordCount() == 1 && Timers().GetRecordAt(0).state == kTimerRecWaiting;
    }));
    const CDataTimerRec next = Timers().GetRecordAt(0);
    EXPECT_EQ(next.state, kTimerRecWaiting);
    EXPECT_TRUE(SameInstant(next.date.start, OnDay(day + 1, 10, 0)));
    EXPECT_EQ(next.builder, builder.lock());
    EXPECT_NE(next.builder, nullptr);
    EXPECT_EQ(Recording().modes.FindBuilder(kModeKeyScheduled), nullptr);
  }
  EXPECT_NE(files[0], files[1]);
  EXPECT_EQ(controller->fileList.getCount(), 2);
}

TEST_F(ScheduledRecording, AnEveryDayRecordGoesOnAfterARunTooLateToStartAndAfterDaysAsleep) {
  CBllMain* controller = NewController();
  const std::wstring previous = Recording().modes.GetCurrentKey();
  CDataTimerRec record = MakeFullscreenRecord(L"每日", Span(OnDay(0, 10, 0), 60'000, true));
  ASSERT_TRUE(Add(record));

  // The run comes due while this (the user-interface) thread is busy, and its span ends before
  // the thread gets to the run's start.
  clock_.Set(OnDay(0, 10, 0, 30));
  ASSERT_TRUE(Eventually([&] { return Timers().GetRunningRecord().name == L"每日"; }));
  clock_.Set(OnDay(0, 10, 1, 30));
  std::this_thread::sleep_for(1s);  // several passes: the run is asked to stop
  std::wstring entries = LogEntry(OnDay(0, 10, 1, 30), L"每日", OnDay(0, 10, 0), kMissedReason);
  ASSERT_TRUE(PumpUntil([&] { return ReadBytes(GetTimerLogPath()) == LogBytes(entries); }));
  ASSERT_TRUE(PumpUntil([&] { return SameInstant(Timers().GetRecordAt(0).date.start, OnDay(1, 10, 0)); }));
  EXPECT_EQ(controller->fileList.getCount(), 0);

  for (int day = 1; day <= 2; ++day) {
    SCOPED_TRACE(day);
    ASSERT_TRUE(StartRun(OnDay(day, 10, 0)));
    ASSERT_FALSE(EndRun(1s, OnDay(day, 10, 1), previous).empty());
  }
  EXPECT_EQ(controller->fileList.getCount(), 2);

  // Asleep from day 2 to day 7: the spans of days 3 to 6 ended unseen.
  clock_.Set(OnDay(7, 9, 0));
  for (int day = 3; day <= 6; ++day) entries += LogEntry(OnDay(7, 9, 0), L"每日", OnDay(day, 10, 0), kMissedReason);
  ASSERT_TRUE(PumpUntil([&] { return ReadBytes(GetTimerLogPath()) == LogBytes(entries); }));
  ASSERT_TRUE(PumpUntil([&] {
    return ReadBytes(GetTimerQueueDataPath()).find("day=\"11\" hour=\"10\"") != std::string::npos;
  })) << "the queue file waits for day 7";
  PumpFor(1000);
  EXPECT_EQ(ReadBytes(GetTimerLogPath()), LogBytes(entries)) << "each span logged once";
  EXPECT_EQ(controller->fileList.getCount(), 2) << "nothing recorded for them";
  EXPECT_FALSE(OutputBusy());

  ASSERT_TRUE(StartRun(OnDay(7, 10, 0)));
  ASSERT_FALSE(EndRun(1s, OnDay(7, 10, 1), previous).empty());
  EXPECT_EQ(controller->fileList.getCount(), 3);
  ASSERT_TRUE(PumpUntil([&] { return SameInstant(Timers().GetRecordAt(0).date.start, OnDay(8, 10, 0)); }));
}

TEST_F(ScheduledRecording, ARunningRecordingRefusesTheRunWhichIsLogged) {
  CBllMain* controller = NewController();
  CDataTimerRec once = MakeFullscreenRecord(L"单次", Span(OnDay(0, 10, 0), 60'000));
  CDataTimerRec daily = MakeFullscreenRecord(L"每日", Span(OnDay(0, 11, 0), 60'000, true));
  ASSERT_TRUE(Add(once));
  ASSERT_TRUE(Add(daily));

  const auto asked = std::chrono::steady_clock::now();
  ASSERT_EQ(controller->StartOrPause(), 1);
  IRecOutput* users = Recording().curOutput;
  ASSERT_TRUE(PumpUntil([&] { return users->HasState(IRecOutput::kStateActive); }));
  const auto active = std::chrono::steady_clock::now();

  std::wstring entries = LogEntry(OnDay(0, 10, 0), L"单次", OnDay(0, 10, 0), kBusyReason);
  clock_.Set(OnDay(0, 10, 0));
  ASSERT_TRUE(PumpUntil([&] { return ReadBytes(GetTimerLogPath()) == LogBytes(entries); }))
      << ReadBytes(GetTimerLogPath()).size();
  EXPECT_TRUE(Eventually([&] { return Timers().GetRecordCount() == 1 && Timers().GetJobCount() == 1; }));

  entries += LogEntry(OnDay(0, 11, 0), L"每日", OnDay(0, 11, 0), kBusyReason);
  clock_.Set(OnDay(0, 11, 0));
  ASSERT_TRUE(PumpUntil([&] { return ReadBytes(GetTimerLogPath()) == LogBytes(entries); }));
  ASSERT_TRUE(PumpUntil([&] { return SameInstant(Timers().GetRecordAt(0).date.start, OnDay(1, 11, 0)); }));
  EXPECT_TRUE(Eventually([&] { return Timers().GetRunningRecord().HasZeroDate(); }));

  // The user's recording went on untouched.
  EXPECT_EQ(Recording().curOutput, users);
  EXPECT_EQ(users->recall, &controller->record.normalRecall);
  EXPECT_NE(Recording().modes.GetCurrentKey(), kModeKeyScheduled);
  std::this_thread::sleep_for(500ms);
  const auto stopping = std::chrono::steady_clock::now();
  ASSERT_EQ(Recording().StartStop(false, false), 101);
  ASSERT_TRUE(PumpUntil([&] { return !OutputBusy() && controller->fileList.getCount() == 1; }));
  const RecordedSpan span{SecondsBetween(active, stopping), SecondsBetween(asked, std::chrono::steady_clock::now())};
  const MediaCheck media = CheckMedia(WideToUtf8Str(controller->fileList.GetItems()[0].path));
  ASSERT_TRUE(media.opened);
  EXPECT_TRUE(span.Holds(media.duration, 0.5));
}

TEST_F(ScheduledRecording, TheControllerEndsWithoutWaitingForARun) {
  enum class When { kStartPosted, kRecording, kJustRefused };
  for (When when : {When::kStartPosted, When::kRecording, When::kJustRefused}) {
    SCOPED_TRACE(static_cast<int>(when));
    clock_.Set(OnDay(0, 9, 59, 58));
    CBllMain::DeleteInstance();
    std::filesystem::remove(WideToUtf8Str(GetTimerQueueDataPath()));
    std::filesystem::remove(WideToUtf8Str(GetTimerLogPath()));
    CBllMain* controller = NewController();
    CDataTimerRec record = MakeFullscreenRecord(L"结束", Span(OnDay(0, 10, 0), 60'000));
    ASSERT_TRUE(Add(record));
    const size_t filesBefore = OutputFiles().size();
    switch (when) {
      case When::kStartPosted:
        clock_.Set(OnDay(0, 10, 0));
        // The run waits for its start, which this thread does not get to.
        ASSERT_TRUE(Eventually([&] { return Timers().GetRunningRecord().name == L"结束"; }));
        break;
      case When::kRecording:
        ASSERT_TRUE(StartRun(OnDay(0, 10, 0)));
        break;
      case When::kJustRefused:
        ASSERT_EQ(controller->StartOrPause(), 1);
        ASSERT_TRUE(PumpUntil([&] { return Recording().curOutput->HasState(IRecOutput::kStateActive); }));
        clock_.Set(OnDay(0, 10, 0));
        ASSERT_TRUE(PumpUntil([&] { return ReadBytes(GetTimerLogPath()).size() > 2; }));
        break;
    }
    CBllMain::DeleteInstance();
    // Nothing started after the end: a started recording left its one file.
    PumpFor(500);
    EXPECT_EQ(OutputFiles().size(), filesBefore + (when == When::kStartPosted ? 0 : 1));
  }
}

}  // namespace

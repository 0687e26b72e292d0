// The scheduled recordings' manager on a clock the test sets: the queue file read back (expired
// one-time records logged and dropped, every-day ones moved on), saved whole after each change,
// the conflicts the editor is told of, and a removal that must not wait for the user-interface
// thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/controller/CAdpaterTimerTask.h"
#include "app/controller/CMgrRecTimer.h"
#include "app/controller/COutRecallOfTimer.h"
#include "app/paths/app_data_files.h"
#include "app/paths/app_folders.h"
#include "foundation/text/text_convert.h"
#include "tests/app/controller/timer_fixture.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/app/controller/read_only_mount.h"
#include "tests/platform/win32/folders/ScratchHome.h"
#include "tests/support/RecordingViews.h"

namespace {

constexpr wchar_t kExpiredReason[] = L"“客户端未启动，导致任务过期。”";
constexpr wchar_t kInvalidReason[] = L"“任务日期、时间或时长无效，已跳过。”";
constexpr wchar_t kCollidesReason[] = L"“与其他任务时间冲突，已跳过。”";

class TimerQueue : public ::testing::Test {
 protected:
  void SetUp() override { EnsureAppFolders(); }
  void WriteQueue(const std::string& records) {
    std::ofstream(WideToUtf8Str(GetTimerQueueDataPath()))
        << "<?xml version=\"1.0\"?>\n<content>\n" << records << "</content>\n";
  }
  std::unique_ptr<CMgrRecTimer> NewManager() {
    auto manager = std::make_unique<CMgrRecTimer>(clock_.AsClock());
    manager->Load(GetTimerQueueDataPath(), &recall_);
    return manager;
  }

  ScratchHome home_;
  FakeClock clock_{At(2026, 3, 10, 9, 30)};
  // No recording part: a run that comes due only frees itself.
  COutRecallOfTimer recall_{nullptr};
};

std::string Rec(const std::string& name, int modeType, const SYSTEMTIME& s, unsigned duration, bool everyday) {
  const auto n = [](int v) { return std::to_string(v); };
  return "<dataRec name=\"" + name + "\" modeName=\"m\" modeType=\"" + n(modeType) + "\"><date year=\"" + n(s.wYear) +
         "\" month=\"" + n(s.wMonth) + "\" day=\"" + n(s.wDay) + "\" hour=\"" + n(s.wHour) + "\" minute=\"" +
         n(s.wMinute) + "\" second=\"" + n(s.wSecond) + "\" duration=\"" + std::to_string(duration) +
         "\" everyday=\"" + (everyday ? "true" : "false") + "\"/></dataRec>\n";
}

size_t RecordsIn(const std::string& queue) {
  size_t written = 0;
  for (size_t at = queue.find("<dataRec"); at != std::string::npos; at = queue.find("<dataRec", at + 1)) ++written;
  return written;
}

TEST_F(TimerQueue, QueueFilesLoadAsTheClockAllows) {
  struct Case {
    const char* what;
    std::string file;
    int records;            // kept after the load
    SYSTEMTIME start;       // of the one kept
    bool builder;           // whether the one kept has one
    std::wstring expired;   // the name logged as expired, or empty
    SYSTEMTIME expiredAt;
  };
  const SYSTEMTIME none{};
  const Case cases[] = {
      {"one-time of yesterday", Rec("y", 0, At(2026, 3, 9, 10, 0), 60000, false), 0, none, false, L"y",
       At(2026, 3, 9, 10, 0)},
      {"one-time started, not ended", Rec("s", 0, At(2026, 3, 10, 9, 0), 3600000, false), 0, none, false, L"s",
       At(2026, 3, 10, 9, 0)},
      {"every-day of last week", Rec("d", 0, At(2026, 3, 3, 9, 0), 3600000, true), 1, At(2026, 3, 11, 9, 0), true,
       L"", none},
      {"type without builder", Rec("t", 9, At(2026, 3, 12, 9, 0), 60000, false), 1, At(2026, 3, 12, 9, 0), false,
       L"", none},
      {"zero date", Rec("z", 0, SYSTEMTIME{}, 0, false), 0, none, false, L"", none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(WideToUtf8Str(GetTimerLogPath()));
    WriteQueue(c.file);
    auto manager = NewManager();
    ASSERT_EQ(manager->GetRecordCount(), c.records);
    if (c.records == 1) {
      const CDataTimerRec kept = manager->GetRecordAt(0);
      EXPECT_TRUE(SameInstant(kept.date.start, c.start));
      EXPECT_EQ(kept.builder != nullptr, c.builder);
      EXPECT_EQ(kept.state, kTimerRecWaiting);
    }
    const std::string log = ReadBytes(GetTimerLogPath());
    if (c.expired.empty()) {
      EXPECT_EQ(log, LogBytes(L""));
    } else {
      EXPECT_EQ(log, LogBytes(LogEntry(At(2026, 3, 10, 9, 30), c.expired, c.expiredAt, kExpiredReason)));
    }
    // Dropped records left the file at once, not only at the end.
    EXPECT_EQ(RecordsIn(ReadBytes(GetTimerQueueDataPath())), static_cast<size_t>(c.records));
  }
}

TEST_F(TimerQueue, RecordsThatCannotBeKeptAreSkippedAndLoggedWhileTheOthersLoad) {
  struct Case {
    const char* what;
    std::string bad;
    std::wstring reason;
    SYSTEMTIME loggedStart;
  };
  const SYSTEMTIME nextWeek = At(2026, 3, 17, 10, 0);
  // Cut to the 16 bits of its field, this year would be 2027.
  std::string pastSixteenBits = Rec("bad", 0, At(2026, 3, 12, 10, 0), 60000, false);
  pastSixteenBits.replace(pastSixteenBits.find("2026"), 4, "67563");
  const Case cases[] = {
      {"a year past 65535", pastSixteenBits, kInvalidReason, At(65535, 3, 12, 10, 0)},
      {"31 November", Rec("bad", 0, At(2026, 11, 31, 10, 0), 60000, false), kInvalidReason, At(2026, 11, 31, 10, 0)},
      {"hour 24, every day", Rec("bad", 0, At(2026, 3, 11, 24, 0), 60000, true), kInvalidReason,
       At(2026, 3, 11, 24, 0)},
      {"minute 60, every day", Rec("bad", 0, At(2026, 3, 11, 8, 60), 60000, true), kInvalidReason,
       At(2026, 3, 11, 8, 60)},
      {"every day for 25 hours", Rec("bad", 0, At(2026, 3, 11, 8, 0), 25 * 3600000u, true), kInvalidReason,
       At(2026, 3, 11, 8, 0)},
      {"the same span twice", Rec("bad", 0, nextWeek, 60000, false), kCollidesReason, nextWeek},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(WideToUtf8Str(GetTimerLogPath()));
    // Good records on either side: the bad one must not cost them.
    WriteQueue(Rec("early", 0, At(2026, 3, 10, 23, 0), 60000, true) + Rec("good", 0, nextWeek, 60000, false) +
               c.bad + Rec("late", 0, At(2026, 4, 1, 10, 0), 60000, false));
    auto manager = NewManager();
    ASSERT_EQ(manager->GetRecordCount(), 3);
    EXPECT_EQ(manager->GetRecordAt(0).name, L"early");
    EXPECT_EQ(manager->GetRecordAt(1).name, L"good");
    EXPECT_EQ(manager->GetRecordAt(2).name, L"late");
    EXPECT_EQ(ReadBytes(GetTimerLogPath()),
              LogBytes(LogEntry(At(2026, 3, 10, 9, 30), L"bad", c.loggedStart, c.reason)));
    const std::string queue = ReadBytes(GetTimerQueueDataPath());
    EXPECT_EQ(RecordsIn(queue), 3u);
    EXPECT_EQ(queue.find("name=\"bad\""), std::string::npos);
  }
}

// A queue file cut off in its last record (a crash while it was written): the records before the
// cut load, the cut file stays beside the queue as it was, and the queue is written anew.
TEST_F(TimerQueue, AQueueCutInItsLastRecordKeepsTheRecordsBeforeAndACopyOfTheCutFile) {
  const std::string whole = Rec("early", 0, At(2026, 3, 10, 23, 0), 60000, true) +
                            Rec("good", 0, At(2026, 3, 17, 10, 0), 60000, false);
  const std::string cut = "<?xml version=\"1.0\"?>\n<content>\n" + whole +
                          "<dataRec name=\"cut\" modeName=\"m\" modeType=\"0\"><date year=\"2026\" mon";
  const std::filesystem::path queuePath = WideToUtf8Str(GetTimerQueueDataPath());
  std::ofstream(queuePath, std::ios::binary) << cut;

  auto manager = NewManager();
  ASSERT_EQ(manager->GetRecordCount(), 2);
  EXPECT_EQ(manager->GetRecordAt(0).name, L"early");
  EXPECT_EQ(manager->GetRecordAt(1).name, L"good");
  std::vector<std::filesystem::path> copies;
  for (const auto& entry : std::filesystem::directory_iterator(queuePath.parent_path()))
    if (entry.path().filename().string().rfind(queuePath.filename().string() + ".damaged-", 0) == 0)
      copies.push_back(entry.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadBytes(Utf8ToWideStr(copies[0].string())), cut);
  EXPECT_EQ(RecordsIn(ReadBytes(GetTimerQueueDataPath())), 2u);
}

TEST_F(TimerQueue, AddingOrRemovingFailsWhenTheQueueFileCannotBeWritten) {
  RecordingViews views;
  auto manager = NewManager();
  CTimerDate kept = Span(At(2026, 3, 11, 8, 0), kHourMs, true);
  CDataTimerRec first = MakeRecord(L"kept", kept);
  ASSERT_TRUE(manager->AddRecord(kept, first, &recall_));
  const std::string before = ReadBytes(GetTimerQueueDataPath());
  CAdpaterTimerTask list;
  list.SetRecTimer(manager.get());
  const std::string box = "ShowMessage:" + WideToUtf8Str(CMgrRecTimer::kNotWrittenLine);
  {
    ReadOnlyMount readOnly(std::filesystem::path(WideToUtf8Str(GetTimerQueueDataPath())).parent_path());
    if (!readOnly.IsReadOnly()) GTEST_SKIP() << "no way to make the data folder read-only here";
    CTimerDate added = Span(At(2026, 3, 12, 8, 0), kHourMs);
    CDataTimerRec second = MakeRecord(L"added", added);
    EXPECT_FALSE(manager->AddRecord(added, second, &recall_));
    EXPECT_EQ(views.Count(box), 1);
    EXPECT_EQ(manager->GetRecordCount(), 1);
    EXPECT_EQ(manager->GetJobCount(), 1) << "the refused record's job left the scheduler too";

    EXPECT_EQ(manager->RemoveRecord(kept), -1);
    EXPECT_FALSE(list.RemoveAt(0));
    EXPECT_EQ(views.Count(box), 3);
    EXPECT_EQ(manager->GetRecordCount(), 1);
    EXPECT_EQ(manager->GetJobCount(), 1);
    EXPECT_EQ(ReadBytes(GetTimerQueueDataPath()), before);
  }
  // Once the folder takes writes again, the same removal goes through, on disk too.
  EXPECT_TRUE(list.RemoveAt(0));
  EXPECT_EQ(manager->GetRecordCount(), 0);
  EXPECT_EQ(manager->GetJobCount(), 0);
  EXPECT_EQ(RecordsIn(ReadBytes(GetTimerQueueDataPath())), 0u);
}

TEST_F(TimerQueue, ASavedQueueReloadsToTheSameRecordsAndBytes) {
  {
    CMgrRecTimer manager(clock_.AsClock());
    CTimerDate daily = Span(At(2026, 3, 11, 8, 0), kHourMs, true);
    CDataTimerRec first = MakeRecord(L"早间", daily, 0);
    ASSERT_TRUE(manager.AddRecord(daily, first, &recall_));
    CTimerDate once = Span(At(2026, 3, 12, 20, 15, 30), 90 * kMinuteMs);
    CDataTimerRec second = MakeRecord(L"晚间 \"<&>\"", once, 6);
    ASSERT_TRUE(manager.AddRecord(once, second, &recall_));
    // Written after each change, not only at the end.
    EXPECT_NE(ReadBytes(GetTimerQueueDataPath()).find("晚间"), std::string::npos);
  }
  const std::string saved = ReadBytes(GetTimerQueueDataPath());
  EXPECT_EQ(saved.rfind("<?xml version=\"1.0\"?>\n<content>\n\t<dataRec", 0), 0u) << saved;

  auto manager = NewManager();
  ASSERT_EQ(manager->GetRecordCount(), 2);
  const CDataTimerRec first = manager->GetRecordAt(0);
  EXPECT_EQ(first.name, L"早间");
  EXPECT_TRUE(first.date.everyday);
  EXPECT_TRUE(SameInstant(first.date.start, At(2026, 3, 11, 8, 0)));
  EXPECT_EQ(first.date.duration, kHourMs);
  const CDataTimerRec second = manager->GetRecordAt(1);
  EXPECT_EQ(second.name, L"晚间 \"<&>\"");
  EXPECT_EQ(second.modeType, 6);
  ASSERT_NE(second.builder, nullptr);
  EXPECT_EQ(ReadBytes(GetTimerQueueDataPath()), saved);
  manager.reset();
  EXPECT_EQ(ReadBytes(GetTimerQueueDataPath()), saved);
}

TEST_F(TimerQueue, RecordsTheFileCannotHoldOrThatCollideAreRefused) {
  CMgrRecTimer manager(clock_.AsClock());
  CTimerDate tooLong = Span(At(2026, 3, 11, 8, 0), 0x100000000ull);
  CDataTimerRec record = MakeRecord(L"long", tooLong);
  EXPECT_FALSE(manager.AddRecord(tooLong, record, &recall_));
  CTimerDate longest = Span(At(2026, 3, 11, 8, 0), 0xFFFFFFFFull);
  EXPECT_TRUE(manager.AddRecord(longest, record, &recall_));
  CTimerDate inside = Span(At(2026, 3, 20, 8, 0), kHourMs);
  CDataTimerRec other = MakeRecord(L"other", inside);
  EXPECT_FALSE(manager.AddRecord(inside, other, &recall_));
  EXPECT_EQ(manager.GetRecordCount(), 1);
}

TEST_F(TimerQueue, ConflictsAreFoundByNameAndByTimeOfDay) {
  struct Case {
    const char* what;
    CTimerDate stored;
    CTimerDate added;
    const wchar_t* addedName;
    size_t names;
    size_t times;
  };
  const SYSTEMTIME d = At(2026, 4, 10, 0, 0);
  const auto on = [&](int dayShift, int hour, int minute, int second = 0) {
    const auto shift = static_cast<std::int64_t>(dayShift) * static_cast<std::int64_t>(CTimerDate::kUnitsPerDay);
    SYSTEMTIME t = SystemTimeOfValue(FileTimeValueOf(d) + static_cast<std::uint64_t>(shift));
    t.wHour = static_cast<WORD>(hour);
    t.wMinute = static_cast<WORD>(minute);
    t.wSecond = static_cast<WORD>(second);
    t.wDayOfWeek = 0;
    return t;
  };
  const Case cases[] = {
      {"touching one-time spans", Span(on(0, 10, 0), kHourMs), Span(on(0, 11, 0), kHourMs), L"b", 0, 1},
      {"one second apart", Span(on(0, 10, 0), kHourMs), Span(on(0, 11, 0, 1), kHourMs), L"b", 0, 0},
      {"one-time on a later day of a daily", Span(on(0, 9, 0), kHourMs, true), Span(on(2, 9, 30), 30 * kMinuteMs),
       L"b", 0, 1},
      {"one-time before a daily begins", Span(on(0, 9, 0), kHourMs, true), Span(on(-2, 9, 30), 30 * kMinuteMs), L"b",
       0, 0},
      {"daily against a later one-time", Span(on(2, 9, 30), 30 * kMinuteMs), Span(on(0, 9, 0), kHourMs, true), L"b",
       0, 1},
      {"daily against an earlier one-time", Span(on(-2, 9, 30), 30 * kMinuteMs), Span(on(0, 9, 0), kHourMs, true),
       L"b", 0, 0},
      {"same name, other time", Span(on(0, 10, 0), kHourMs), Span(on(5, 15, 0), kHourMs), L"a", 1, 0},
      {"daily across midnight, stored", Span(on(0, 23, 0), 2 * kHourMs, true), Span(on(3, 0, 30), 10 * kMinuteMs),
       L"b", 0, 1},
      {"daily across midnight, added", Span(on(3, 0, 30), 10 * kMinuteMs), Span(on(0, 23, 0), 2 * kHourMs, true),
       L"b", 0, 1},
  };
  clock_.Set(At(2026, 3, 1, 0, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CMgrRecTimer manager(clock_.AsClock());
    CTimerDate stored = c.stored;
    CDataTimerRec record = MakeRecord(L"a", stored);
    ASSERT_TRUE(manager.AddRecord(stored, record, &recall_));
    std::vector<CTimerDate> names;
    std::vector<CTimerDate> times;
    EXPECT_EQ(manager.CheckConflict(c.added, MakeRecord(c.addedName, c.added), names, times),
              c.names + c.times > 0);
    EXPECT_EQ(names.size(), c.names);
    EXPECT_EQ(times.size(), c.times);
  }
}

TEST_F(TimerQueue, RemovingARunningRecordReturnsWithoutTheUserInterface) {
  clock_.Set(At(2026, 3, 10, 9, 59, 58));
  CMgrRecTimer manager(clock_.AsClock());
  CTimerDate date = Span(At(2026, 3, 10, 10, 0), kMinuteMs);
  CDataTimerRec record = MakeRecord(L"run", date);
  ASSERT_TRUE(manager.AddRecord(date, record, &recall_));
  clock_.Set(At(2026, 3, 10, 10, 0));
  // The run waits; its start is posted to this thread, which does not get to it.
  ASSERT_TRUE(Eventually([&] { return manager.GetRunningRecord().name == L"run"; }));
  EXPECT_EQ(manager.RemoveRecord(date), 1);
  EXPECT_EQ(manager.GetRecordCount(), 0);
  EXPECT_TRUE(manager.GetRunningRecord().HasZeroDate());
}

}  // namespace

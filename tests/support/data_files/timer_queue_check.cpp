#include <cstdint>
#include <string>
#include <vector>

#include "app/controller/CDataTimerRec.h"
#include "app/controller/CMgrRecTimer.h"
#include "app/paths/app_data_files.h"
#include "fuzz/fuzz_check.h"
#include "tests/support/data_files/data_file_checks.h"
#include "tests/support/data_files/data_folder.h"

namespace {

constexpr std::uint64_t kLongestDurationMs = 0xFFFFFFFFull;
constexpr std::uint64_t kDayMs = 24ull * 60 * 60 * 1000;
constexpr int kLastModeType = 6;

// A fixed "now" for every load: what expires and where an every-day record moves to must not
// depend on the day the check runs.
SYSTEMTIME Now() {
  SYSTEMTIME now{};
  now.wYear = 2026;
  now.wMonth = 3;
  now.wDay = 10;
  now.wHour = 9;
  now.wMinute = 30;
  return now;
}

// Each record as the queue file holds it, in the manager's order.
std::vector<std::string> QueueRecordsOf(CMgrRecTimer& manager) {
  std::vector<std::string> records;
  for (int i = 0; i < manager.GetRecordCount(); ++i) {
    CDataTimerRec record = manager.GetRecordAt(i);
    records.push_back(SavedXml(record));
  }
  return records;
}

void CheckQueueRanges(CMgrRecTimer& manager) {
  const SYSTEMTIME now = Now();
  std::vector<CTimerDate> dates;
  for (int i = 0; i < manager.GetRecordCount(); ++i) {
    const CDataTimerRec record = manager.GetRecordAt(i);
    const CTimerDate& date = record.date;
    Promise(date.GetStartFileTime() != 0, "a kept record starts on a date that exists");
    Promise(date.duration <= kLongestDurationMs, "a kept record's duration fits the file");
    Promise(!date.everyday || date.duration <= kDayMs, "a kept every-day span lasts a day at most");
    Promise(date.CompareTime(now) == CTimerDate::kTimeBeforeStart, "a kept record starts after now");
    Promise(!record.builder || (record.modeType >= 0 && record.modeType <= kLastModeType),
            "a record with a builder has a mode type that has one");
    Promise(record.state == kTimerRecWaiting, "a loaded record waits");
    for (const CTimerDate& other : dates) {
      const int relation = date.CompareRange(other);
      Promise(relation == CTimerDate::kEndsBefore || relation == CTimerDate::kStartsAfter,
              "no two kept records collide");
    }
    dates.push_back(date);
  }
  Promise(manager.GetJobCount() == manager.GetRecordCount(), "every kept record has its job");
}

}  // namespace

void CheckTimerQueue(const std::string& bytes) {
  EmptyDataFolder();
  const std::wstring path = GetTimerQueueDataPath();
  const std::wstring again = path + L".again";
  PutDataFile(path, bytes);
  std::vector<std::string> records;
  std::string saved;
  {
    CMgrRecTimer manager(Now);
    manager.Load(path, nullptr);
    CheckQueueRanges(manager);
    records = QueueRecordsOf(manager);
    Promise(manager.Save(again) == 1, "the queue saves");
    saved = DataFileBytes(again);
  }
  CMgrRecTimer reloaded(Now);
  reloaded.Load(again, nullptr);
  Promise(QueueRecordsOf(reloaded) == records, "a saved queue loads back to the same records");
  Promise(reloaded.Save(again) == 1 && DataFileBytes(again) == saved, "a saved queue saves the same again");
}

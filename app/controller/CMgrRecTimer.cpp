#include "app/controller/CMgrRecTimer.h"

#include <cstdint>
#include <sstream>

#include "app/controller/CTaskTimerRec.h"
#include "app/controller/IRecordViews.h"
#include "app/controller/TimerWaiter.h"
#include "app/controller/controller_box_texts.h"
#include "app/helpers/text_conversions.h"
#include "app/helpers/time_texts.h"
#include "app/paths/app_data_files.h"
#include "app/paths/data_file_read.h"
#include "app/paths/data_file_write.h"
#include "foundation/mainthread/CMgrMainThreadTask.h"
#include "modes/scheduler/CTimerTaskMgr.h"

namespace {

constexpr char kContentElement[] = "content";
constexpr std::uint64_t kLongestDurationMs = 0xFFFFFFFFull;
// An every-day span longer than this would reach into its own next day.
constexpr std::uint64_t kDayMs = 24ull * 60 * 60 * 1000;

const wchar_t* ReasonOf(int code) {
  switch (code) {
    case CMgrRecTimer::kBusy: return L"“当前有任务正在执行，导致该任务启动失败。”";
    case CMgrRecTimer::kExpired: return L"“客户端未启动，导致任务过期。”";
    case CMgrRecTimer::kMissed: return L"“任务时段已过（电脑休眠或时间调整），未能录制。”";
    case CMgrRecTimer::kInvalid: return L"“任务日期、时间或时长无效，已跳过。”";
    case CMgrRecTimer::kCollides: return L"“与其他任务时间冲突，已跳过。”";
    default: return L"";
  }
}

// The span on 1 January 2020 (shifted by whole days), keeping its time of day and length: daily
// spans meet others by time of day only.
CTimerDate TimeOfDay(const CTimerDate& date, int dayShift) {
  CTimerDate copy = date;
  copy.start.wYear = 2020;
  copy.start.wMonth = 1;
  copy.start.wDay = 1;
  copy.start.wDayOfWeek = 0;
  std::uint64_t value = FileTimeValueOf(copy.start);
  value += static_cast<std::uint64_t>(static_cast<std::int64_t>(dayShift) *
                                      static_cast<std::int64_t>(CTimerDate::kUnitsPerDay));
  copy.start = SystemTimeOfValue(value);
  return copy;
}

bool Apart(int relation) { return relation == CTimerDate::kEndsBefore || relation == CTimerDate::kStartsAfter; }

bool MeetByTimeOfDay(const CTimerDate& newDate, const CTimerDate& stored) {
  const CTimerDate n = TimeOfDay(newDate, 0);
  for (int shift = -1; shift <= 1; ++shift) {
    if (!Apart(n.CompareRange(TimeOfDay(stored, shift)))) return true;
  }
  return false;
}

}  // namespace

CMgrRecTimer::CMgrRecTimer(TimerClock clock)
    : clock_(std::move(clock)),
      scheduler_(std::make_unique<CTimerTaskMgr>(clock_)),
      tasks_(std::make_unique<CMgrMainThreadTask>()) {
  log_.SetFile(false, GetTimerLogPath());
  queuePath_ = GetTimerQueueDataPath();
}

CMgrRecTimer::~CMgrRecTimer() {
  Close();
  tasks_.reset();
  Save(queuePath_);
}

// ---- the queue file ----

int CMgrRecTimer::Load(const std::wstring& path, COutRecallOfTimer* recall) {
  queuePath_ = path;
  pugi::xml_document doc;
  if (ReadDataFile(path, doc, L"scheduled-recording queue") == DataFileState::kMissing) return 1;
  loading_ = true;
  for (pugi::xml_node item : doc.child(kContentElement).children()) {
    if (item.type() != pugi::node_element) continue;
    CDataTimerRec record;
    record.Load(item);
    if (record.HasZeroDate()) continue;
    CTimerDate date = record.date;
    const CTimerDate asRead = date;
    switch (Admit(date, record, recall)) {
      case Admission::kExpired: WriteLog(kExpired, asRead, record); break;
      case Admission::kInvalid: WriteLog(kInvalid, asRead, record); break;
      case Admission::kTaken: WriteLog(kCollides, asRead, record); break;
      default: break;  // stored; a file not written is told by the adding itself
    }
  }
  loading_ = false;
  // Expired records leave the file now, not only at the end.
  SaveNow();
  return 1;
}

int CMgrRecTimer::Save(const std::wstring& path) {
  Records records;
  {
    std::lock_guard lock(recordsLock_);
    records = records_;
  }
  return Write(path, std::move(records));
}

int CMgrRecTimer::Write(const std::wstring& path, Records records) {
  pugi::xml_document doc;
  pugi::xml_node content = doc.append_child(kContentElement);
  for (auto& [date, record] : records) record.Save(content);
  std::ostringstream bytes;
  doc.save(bytes, "\t", pugi::format_default, pugi::encoding_utf8);
  return WriteDataFile(path, bytes.str()) ? 1 : 0;
}

void CMgrRecTimer::SaveNow() {
  if (!loading_ && !queuePath_.empty()) Save(queuePath_);
}

void CMgrRecTimer::TellNotWritten() {
  GetRecordViews()->ShowMessage(kControllerBoxTitle, kNotWrittenLine, L"", kControllerBoxOk, L"");
}

void CMgrRecTimer::SaveLater() {
  tasks_->PostTask(0, 0, 0, false, [this](unsigned int, unsigned int, long) {
    SaveNow();
    return 0;
  });
}

// ---- records ----

bool CMgrRecTimer::AddRecord(CTimerDate& date, CDataTimerRec& record, COutRecallOfTimer* recall) {
  return Admit(date, record, recall) == Admission::kStored;
}

CMgrRecTimer::Admission CMgrRecTimer::Admit(CTimerDate& date, CDataTimerRec& record, COutRecallOfTimer* recall) {
  // An impossible start (31 November, hour 24) counts as no time at all; it must not become
  // midnight.
  if (date.GetStartFileTime() == 0 || date.duration > kLongestDurationMs || (date.everyday && date.duration > kDayMs))
    return Admission::kInvalid;
  {
    std::lock_guard lock(recordsLock_);
    if (records_.contains(date)) return Admission::kTaken;
  }
  const SYSTEMTIME now = clock_();
  if (date.CompareTime(now) != CTimerDate::kTimeBeforeStart) {
    if (!date.everyday) return Admission::kExpired;
    date.AddDaysPast(now);
    record.date = date;
  }
  const Admission stored = StoreRecord(date, record, recall);
  if (stored != Admission::kStored || loading_ || queuePath_.empty() || Save(queuePath_)) return stored;
  // The file still holds the records without this one: so must memory.
  {
    std::lock_guard lock(recordsLock_);
    records_.erase(date);
  }
  DropJob(date);
  TellNotWritten();
  return Admission::kNotWritten;
}

CMgrRecTimer::Admission CMgrRecTimer::StoreRecord(CTimerDate& date, CDataTimerRec& record,
                                                  COutRecallOfTimer* recall) {
  std::lock_guard lock(recordsLock_);
  // A moved every-day date may now meet another record.
  if (records_.contains(date)) return Admission::kTaken;
  if (IsClosing()) return Admission::kRefused;
  record.date = date;
  auto job = std::make_shared<CTaskTimerRec>(record, this, recall);
  if (!scheduler_->AddTask(date, job)) return Admission::kRefused;
  record.date = date;
  records_.emplace(date, record);
  return Admission::kStored;
}

bool CMgrRecTimer::CheckConflict(const CTimerDate& date, const CDataTimerRec& record,
                                 std::vector<CTimerDate>& nameConflicts, std::vector<CTimerDate>& timeConflicts) {
  std::lock_guard lock(recordsLock_);
  for (const auto& [stored, other] : records_) {
    if (other.name == record.name) nameConflicts.push_back(stored);
    bool meet = false;
    if (!date.everyday && !stored.everyday) {
      meet = !Apart(date.CompareRange(stored));
    } else {
      const int r = date.CompareRange(stored);
      // A daily span starting after a one-time span ended, or a one-time span ending before a
      // daily span first starts, never meets it.
      const bool never = (r == CTimerDate::kStartsAfter && date.everyday && !stored.everyday) ||
                         (r == CTimerDate::kEndsBefore && !date.everyday && stored.everyday);
      meet = !never && MeetByTimeOfDay(date, stored);
    }
    if (meet) timeConflicts.push_back(stored);
  }
  return !nameConflicts.empty() || !timeConflicts.empty();
}

CDataTimerRec CMgrRecTimer::FinishRecord(const CTimerDate& date) {
  CDataTimerRec removed;
  {
    std::lock_guard lock(recordsLock_);
    auto it = records_.find(date);
    if (it == records_.end()) return {};
    removed = it->second;
    records_.erase(it);
    if (removed.date.everyday) {
      const CTimerDate next = NextFreeSpan(removed.date);
      CDataTimerRec back = removed;
      back.state = kTimerRecWaiting;
      back.date = next;
      records_.emplace(next, back);
      removed.builder.reset();
    }
  }
  SaveLater();
  return removed;
}

CTimerDate CMgrRecTimer::NextFreeSpan(const CTimerDate& date) {
  // Spans that ended while this run went on (the machine slept) are the scheduler's to log.
  const std::uint64_t now = FileTimeValueOf(clock_());
  CTimerDate next = date;
  do {
    next.AddDay();
  } while (records_.contains(next) || next.GetEndFileTime() <= now);
  return next;
}

void CMgrRecTimer::MissRecord(const std::vector<CTimerDate>& spans, const CDataTimerRec& record,
                              const CTimerDate& next) {
  if (spans.empty()) return;
  for (const CTimerDate& span : spans) WriteLog(kMissed, span, record);
  {
    std::lock_guard lock(recordsLock_);
    auto it = records_.find(spans.front());
    if (it == records_.end() || it->first.GetStartFileTime() != spans.front().GetStartFileTime()) return;
    CDataTimerRec moved = std::move(it->second);
    records_.erase(it);
    if (moved.date.everyday) {
      moved.state = kTimerRecWaiting;
      moved.date = next;
      records_.emplace(next, std::move(moved));
    }
  }
  SaveLater();
}

CDataTimerRec CMgrRecTimer::GetRecordAt(int index) {
  std::lock_guard lock(recordsLock_);
  auto it = records_.begin();
  for (int i = 0; i < index && it != records_.end(); ++i) ++it;
  return it == records_.end() ? CDataTimerRec{} : it->second;
}

CDataTimerRec CMgrRecTimer::FindRecord(const CTimerDate& date) {
  std::lock_guard lock(recordsLock_);
  auto it = records_.find(date);
  return it == records_.end() ? CDataTimerRec{} : it->second;
}

CDataTimerRec CMgrRecTimer::GetRunningRecord() {
  std::vector<CTimerTaskArray::TaskPtr> runs;
  if (!scheduler_ || !scheduler_->GetRunningTasks(runs)) return {};
  return FindRecord(runs.front()->GetRunDate());
}

int CMgrRecTimer::GetRecordCount() {
  std::lock_guard lock(recordsLock_);
  return static_cast<int>(records_.size());
}

int CMgrRecTimer::GetJobCount() { return scheduler_ ? scheduler_->GetCount() : 0; }

bool CMgrRecTimer::SetRecordState(const CTimerDate& date, const std::wstring& state) {
  std::lock_guard lock(recordsLock_);
  auto it = records_.find(date);
  if (it == records_.end()) return false;
  it->second.state = state;
  return true;
}

std::shared_ptr<CTaskTimerRec> CMgrRecTimer::ReleaseRunOf(const CTimerDate& date) {
  auto job = std::dynamic_pointer_cast<CTaskTimerRec>(scheduler_->GetTask(date));
  if (job) job->ReleaseWaiter();
  return job;
}

int CMgrRecTimer::RemoveRecord(const CTimerDate& date) {
  Records after;
  {
    std::lock_guard lock(recordsLock_);
    if (!records_.contains(date)) return 0;
    after = records_;
  }
  after.erase(date);
  // The file first: a record gone from memory only would come back at the next start.
  if (!queuePath_.empty() && !Write(queuePath_, std::move(after))) {
    TellNotWritten();
    return -1;
  }
  {
    std::lock_guard lock(recordsLock_);
    records_.erase(date);
  }
  return DropJob(date);
}

int CMgrRecTimer::DropJob(const CTimerDate& date) {
  if (!scheduler_) return 0;
  // Found before its run is freed: a freed run may leave the scheduler before RemoveTask looks.
  const std::shared_ptr<CTaskTimerRec> job = ReleaseRunOf(date);
  const int result = scheduler_->RemoveTask(date) || job ? 1 : 0;
  // An every-day job that ran is already queued for a later day.
  if (job && scheduler_->GetTask(job->GetDate()) == job) scheduler_->RemoveTask(job->GetDate());
  return result;
}

int CMgrRecTimer::ClearRecords() {
  {
    std::lock_guard lock(recordsLock_);
    records_.clear();
  }
  {
    std::lock_guard lock(waitersLock_);
    for (const auto& waiter : waiters_) waiter->Release();
  }
  if (scheduler_) scheduler_->Shutdown();
  SaveNow();
  return 1;
}

// ---- runs ----

std::shared_ptr<TimerWaiter> CMgrRecTimer::OpenWaiter() {
  std::lock_guard lock(waitersLock_);
  if (closing_) return nullptr;
  auto waiter = std::make_shared<TimerWaiter>();
  waiters_.insert(waiter);
  return waiter;
}

void CMgrRecTimer::CloseWaiter(const std::shared_ptr<TimerWaiter>& waiter) {
  std::lock_guard lock(waitersLock_);
  waiters_.erase(waiter);
}

bool CMgrRecTimer::IsClosing() {
  std::lock_guard lock(waitersLock_);
  return closing_;
}

void CMgrRecTimer::Close() {
  {
    std::lock_guard lock(waitersLock_);
    closing_ = true;
    for (const auto& waiter : waiters_) waiter->Release();
  }
  // Stops the worker and waits for every run; each is free to end now.
  scheduler_.reset();
}

// ---- the failure log ----

int CMgrRecTimer::WriteLog(int code, const CTimerDate& date, const CDataTimerRec& record) {
  std::wstring text = FormatTimeStampMs(clock_());
  text += L"\n任务名称：“" + record.name + L"”";
  text += L"\n开始时间：“" + FormatTimeStampMs(date.start) + L"”";
  text += L"\n失败原因：";
  text += ReasonOf(code);
  log_.Write(text);
  return 1;
}

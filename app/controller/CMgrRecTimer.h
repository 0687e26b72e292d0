#pragma once
// The scheduled recordings: records by span (spans that overlap or touch are one key, so no two
// stored records collide), one scheduler job per record whose start lies ahead, the queue file
// "timer-queue-job.xml" (rewritten whole after every change) and the failure log "timer-log.txt".
//
// A record leaves when its run ends (an every-day one comes back on its next free span that has
// not ended), when its start is refused because another recording runs (code -2 in the log), when
// it fails to start (-3), when a one-time record is loaded after its start passed (-1), or when its
// span ended before it could be recorded (-4, one entry per span). A record of the file with an
// impossible date or time, or a span the scheduler cannot keep, is skipped (-5), as is one that
// collides with a record loaded before it (-6).
//
// Threading: the records lock guards the records; the log has its own lock. The user-interface
// thread adds, removes, checks and saves; libobs threads finish records and set their state
// (through the scheduled recording's recall); the scheduler's threads run the jobs. RemoveRecord,
// ClearRecords and Close wait for runs to end: they free each run's thread first, so they never
// wait on the user-interface thread. The file is written on the user-interface thread only.
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "app/controller/CDataTimerRec.h"
#include "foundation/log/CFileLog.h"
#include "modes/scheduler/CTimerTaskMap.h"
#include "modes/scheduler/timer_clock.h"

class CMgrMainThreadTask;
class COutRecallOfTimer;
class CTaskTimerRec;
class CTimerTaskMgr;
class TimerWaiter;

class CMgrRecTimer {
 public:
  // The log codes.
  static constexpr int kExpired = -1;
  static constexpr int kBusy = -2;
  static constexpr int kStartFailed = -3;
  static constexpr int kMissed = -4;
  static constexpr int kInvalid = -5;
  static constexpr int kCollides = -6;

  // The box of a change the queue file could not take.
  static constexpr wchar_t kNotWrittenLine[] = L"定时任务保存失败，请检查数据目录是否可写！";

  // `clock` gives "now" to the scheduler, to the adding and to the log's stamps.
  explicit CMgrRecTimer(TimerClock clock = LocalClock);
  // Close, then the queue file written.
  ~CMgrRecTimer();
  CMgrRecTimer(const CMgrRecTimer&) = delete;
  CMgrRecTimer& operator=(const CMgrRecTimer&) = delete;

  // Reads the queue file (missing or unreadable: no records) and adds each record with a start,
  // skipping zero dates and logging the records it cannot add (see the log codes); later saves go
  // to `path`. 1.
  int Load(const std::wstring& path, COutRecallOfTimer* recall);
  // Writes every record in time order, whole or not at all. 1 when written.
  int Save(const std::wstring& path);
  // Stores and schedules the record under the date and writes the queue file. An every-day date
  // whose start has passed moves to its next start ahead (the date and the record's date follow);
  // a one-time one is refused as expired (logged only when the queue file held it). False,
  // storing nothing, for a date colliding with a stored record or refused by the scheduler, for
  // an expired one-time date, for a start that is no calendar time, for durations the file cannot hold (2^32 ms or more) and for an every-day
  // span longer than a day; also when the file could not be written, which a box tells the user.
  bool AddRecord(CTimerDate& date, CDataTimerRec& record, COutRecallOfTimer* recall);
  // How an added record fared; the load logs the refusals, an editor tells them to the person.
  enum class Admission { kStored, kExpired, kInvalid, kTaken, kRefused, kNotWritten };
  // AddRecord with the reason of a refusal, for a caller that tells the user why.
  Admission Admit(CTimerDate& date, CDataTimerRec& record, COutRecallOfTimer* recall);
  // Stored records with the same name, and those whose spans meet the date's (every-day spans by
  // time of day, also across midnight). True when either list holds one.
  bool CheckConflict(const CTimerDate& date, const CDataTimerRec& record, std::vector<CTimerDate>& nameConflicts,
                     std::vector<CTimerDate>& timeConflicts);
  // Takes the record under the date out and returns it; an every-day record comes back waiting on
  // its next free day whose span has not ended (the copy returned then has no builder). Empty when
  // none is stored.
  CDataTimerRec FinishRecord(const CTimerDate& date);
  // For a job whose spans ended before they could start (oldest first): logs each of them once and
  // moves the record stored under the first as the scheduler moved the job (an every-day one to
  // `next`, a one-time one out). A record whose run is still under way is left to that run's end.
  void MissRecord(const std::vector<CTimerDate>& spans, const CDataTimerRec& record, const CTimerDate& next);
  CDataTimerRec GetRecordAt(int index);
  CDataTimerRec FindRecord(const CTimerDate& date);
  // The record of the first run; empty when nothing runs.
  CDataTimerRec GetRunningRecord();
  int GetRecordCount();
  // Jobs queued or running in the scheduler (0 once closed).
  int GetJobCount();
  bool SetRecordState(const CTimerDate& date, const std::wstring& state);
  // Writes the queue file without the record, then erases it and takes its job off the scheduler,
  // freeing and ending a run of it (the recording it started goes on). 1 when its job was queued
  // or running; 0 when no record is stored there or it had no job; -1, changing nothing, when the
  // file could not be written (a box tells the user).
  int RemoveRecord(const CTimerDate& date);
  // Every record and job gone, every run freed and ended. 1.
  int ClearRecords();
  int WriteLog(int code, const CTimerDate& date, const CDataTimerRec& record);
  // The scheduler's "now" (steered in tests), for the editor's checks and proposals.
  SYSTEMTIME Now() const { return clock_(); }
  // What the log wrote last in this run (empty before its first write) and its file.
  std::wstring GetLogText() { return log_.GetLastText(); }
  std::wstring GetLogPath() { return log_.GetFile(); }
  // Frees every run and ends the scheduler; from then on nothing starts. Idempotent.
  void Close();
  bool IsClosing();

  // For the jobs: a waiter for a run about to wait, or null once closing (the run ends at once).
  std::shared_ptr<TimerWaiter> OpenWaiter();
  void CloseWaiter(const std::shared_ptr<TimerWaiter>& waiter);

 private:
  using Records = std::map<CTimerDate, CDataTimerRec, CTimerTaskMap::SpanBefore>;
  Admission StoreRecord(CTimerDate& date, CDataTimerRec& record, COutRecallOfTimer* recall);
  // Takes the job under the date off the scheduler (see RemoveRecord); 1 when there was one.
  int DropJob(const CTimerDate& date);
  // The every-day span after `date` that has not ended and meets no stored record (records lock
  // held).
  CTimerDate NextFreeSpan(const CTimerDate& date);
  static int Write(const std::wstring& path, Records records);
  void TellNotWritten();
  // Frees the run of the job queued or running under the date; that job, or null.
  std::shared_ptr<CTaskTimerRec> ReleaseRunOf(const CTimerDate& date);
  // Rewrites the queue file after a change (none while loading). SaveLater is for libobs threads:
  // the builders are written on the user-interface thread only.
  void SaveNow();
  void SaveLater();

  const TimerClock clock_;
  CFileLog log_;
  std::mutex recordsLock_;
  Records records_;
  std::wstring queuePath_;
  bool loading_ = false;
  std::mutex waitersLock_;
  bool closing_ = false;
  std::set<std::shared_ptr<TimerWaiter>> waiters_;
  std::unique_ptr<CTimerTaskMgr> scheduler_;
  std::unique_ptr<CMgrMainThreadTask> tasks_;
};

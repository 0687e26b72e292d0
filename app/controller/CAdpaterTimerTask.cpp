#include "app/controller/CAdpaterTimerTask.h"

#include <vector>

#include "app/controller/CMgrRecTimer.h"
#include "app/controller/IRecordViews.h"
#include "app/controller/controller_box_texts.h"

int CAdpaterTimerTask::getCount() { return manager_ ? manager_->GetRecordCount() : 0; }

CDataTimerRec CAdpaterTimerTask::GetRecordAt(int position) const {
  return manager_ ? manager_->GetRecordAt(position) : CDataTimerRec{};
}

CDataTimerRec CAdpaterTimerTask::GetRunningRecord() const {
  return manager_ ? manager_->GetRunningRecord() : CDataTimerRec{};
}

bool CAdpaterTimerTask::RemoveAt(int position) {
  if (!manager_ || position < 0 || position >= getCount()) return false;
  return RemoveRecordOf(manager_->GetRecordAt(position).date);
}

bool CAdpaterTimerTask::RemoveRecordOf(const CTimerDate& date) {
  if (!manager_) return false;
  // The manager finds any record meeting the span: only the very record the caller saw goes.
  const CDataTimerRec record = manager_->FindRecord(date);
  if (record.HasZeroDate() || record.date.GetStartFileTime() != date.GetStartFileTime() ||
      record.date.duration != date.duration)
    return false;
  const CDataTimerRec running = manager_->GetRunningRecord();
  if (!running.HasZeroDate() && !record.date.IsBefore(running.date) && !running.date.IsBefore(record.date)) {
    GetRecordViews()->ShowMessage(kControllerBoxTitle, kRemoveRunningLine, L"", kControllerBoxOk, L"");
    return false;
  }
  // The manager told the user why the record stays.
  if (manager_->RemoveRecord(record.date) < 0) return false;
  notifyDataSetChanged();
  return true;
}

int CAdpaterTimerTask::AddObserver(std::function<void()> observer) {
  observers_[nextObserver_] = std::move(observer);
  return nextObserver_++;
}

void CAdpaterTimerTask::RemoveObserver(int id) { observers_.erase(id); }

void CAdpaterTimerTask::notifyDataSetChanged() {
  SMcAdapterBaseEx::notifyDataSetChanged();
  // An observer may take itself off while being told.
  std::vector<std::function<void()>> observers;
  for (const auto& [id, observer] : observers_) observers.push_back(observer);
  for (const auto& observer : observers) observer();
}

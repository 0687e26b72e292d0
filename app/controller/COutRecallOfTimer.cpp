#include "app/controller/COutRecallOfTimer.h"

#include "app/controller/CBllRecord.h"
#include "app/controller/CMgrRecTimer.h"
#include "app/controller/TimerWaiter.h"

COutRecallOfTimer::~COutRecallOfTimer() {
  std::lock_guard lock(mutex_);
  if (waiter_) waiter_->Release();
}

void COutRecallOfTimer::OnStarting(IRecOutput* output) {
  COutRecallOfNormal::OnStarting(output);
  CBllRecord* owner = GetOwner();
  CMgrRecTimer* manager = GetRecTimer();
  const CTimerDate date = GetRecordDate();
  if (manager) manager->SetRecordState(date, kTimerRecRunning);
  if (owner) owner->RefreshTimerList();
}

void COutRecallOfTimer::OnDeactivate(IRecOutput* output) {
  COutRecallOfNormal::OnDeactivate(output);
  ReleaseWaiter();
}

bool COutRecallOfTimer::ReleaseWaiter() {
  CBllRecord* owner = nullptr;
  CMgrRecTimer* manager = nullptr;
  CTimerDate date;
  std::shared_ptr<TimerWaiter> waiter;
  {
    std::lock_guard lock(mutex_);
    owner = owner_;
    manager = manager_;
    date = date_;
    waiter = std::move(waiter_);
    waiter_.reset();
  }
  // A second deactivation of the same output finds the run handed back already.
  if (!waiter) return true;
  if (manager) manager->FinishRecord(date);
  waiter->Release();
  if (owner) owner->RefreshTimerList();
  return true;
}

void COutRecallOfTimer::SetRecordDate(const CTimerDate& date) {
  std::lock_guard lock(mutex_);
  date_ = date;
}

CTimerDate COutRecallOfTimer::GetRecordDate() {
  std::lock_guard lock(mutex_);
  return date_;
}

void COutRecallOfTimer::SetRecTimer(CMgrRecTimer* manager) {
  std::lock_guard lock(mutex_);
  manager_ = manager;
}

CMgrRecTimer* COutRecallOfTimer::GetRecTimer() {
  std::lock_guard lock(mutex_);
  return manager_;
}

void COutRecallOfTimer::SetOwner(CBllRecord* owner) {
  std::lock_guard lock(mutex_);
  owner_ = owner;
}

CBllRecord* COutRecallOfTimer::GetOwner() {
  std::lock_guard lock(mutex_);
  return owner_;
}

void COutRecallOfTimer::SetRun(const CTimerDate& date, std::shared_ptr<TimerWaiter> waiter) {
  std::lock_guard lock(mutex_);
  date_ = date;
  waiter_ = std::move(waiter);
}

bool COutRecallOfTimer::IsRunOf(const std::shared_ptr<TimerWaiter>& waiter) {
  std::lock_guard lock(mutex_);
  return waiter_ && waiter_ == waiter;
}

void COutRecallOfTimer::DropRun(const std::shared_ptr<TimerWaiter>& waiter) {
  std::lock_guard lock(mutex_);
  if (waiter_ == waiter) waiter_.reset();
}

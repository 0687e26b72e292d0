#pragma once
// The recall of a scheduled recording: the ordinary recall's work, and besides it marks the
// scheduled record running when the output starts and, when the output let go, hands the record
// back to the manager (an every-day one moves on) and frees the run that waits for it.
//
// Threading: OnStarting and OnDeactivate on libobs threads; they hold the recall's mutex or the
// manager's records lock, never both. The accessors take the mutex and may be called anywhere.
#include <memory>
#include <mutex>

#include "app/controller/COutRecallOfNormal.h"
#include "modes/scheduler/CTimerDate.h"

class CMgrRecTimer;
class TimerWaiter;

class COutRecallOfTimer : public COutRecallOfNormal {
 public:
  explicit COutRecallOfTimer(CBllRecord* record) : COutRecallOfNormal(record) {}
  // Frees a run still waiting.
  ~COutRecallOfTimer() override;

  void OnStarting(IRecOutput* output) override;
  void OnDeactivate(IRecOutput* output) override;

  void SetRecordDate(const CTimerDate& date);
  CTimerDate GetRecordDate();
  void SetRecTimer(CMgrRecTimer* manager);
  CMgrRecTimer* GetRecTimer();
  void SetOwner(CBllRecord* owner);
  CBllRecord* GetOwner();
  // The run a starting recording belongs to: its span and the waiter its thread waits on.
  void SetRun(const CTimerDate& date, std::shared_ptr<TimerWaiter> waiter);
  bool IsRunOf(const std::shared_ptr<TimerWaiter>& waiter);
  // Forgets the run when it is that waiter's (its start failed); it is not freed here.
  void DropRun(const std::shared_ptr<TimerWaiter>& waiter);

  // Finishes the run's record, frees its waiter and asks the list to show the change. True.
  bool ReleaseWaiter();

 private:
  std::mutex mutex_;
  CBllRecord* owner_ = nullptr;
  CMgrRecTimer* manager_ = nullptr;
  CTimerDate date_;
  std::shared_ptr<TimerWaiter> waiter_;
};

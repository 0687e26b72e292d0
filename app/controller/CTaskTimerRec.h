#pragma once
// The scheduler's job of one scheduled recording. Its Start asks the user-interface thread to
// start the recording and waits, on a waiter of this run, until the recording has ended (or the
// start did not go ahead, or the controller ends); its Stop asks the user-interface thread to stop
// the recording when it is still this job's. Nothing here waits for the user-interface thread.
//
// Threading: Start on the run's thread, Stop on the thread asking for the stop, ReleaseWaiter on
// any thread; RunOnUiThread and the posted stop on the user-interface thread, each holding the job
// while it runs (a freed waiter may end the run meanwhile). Posted work still pending when the job
// goes runs where it goes, and then only releases (the run is over by then). Always held by
// std::shared_ptr.
#include <memory>
#include <mutex>
#include <vector>

#include "app/controller/CDataTimerRec.h"
#include "app/controller/TimerWaiter.h"
#include "modes/scheduler/ITimerTask.h"

class CMgrMainThreadTask;
class CMgrRecTimer;
class COutRecallOfTimer;

class CTaskTimerRec : public ITimerTask, public std::enable_shared_from_this<CTaskTimerRec> {
 public:
  // `manager` and `recall` (not owned) outlive every run: the manager ends its scheduler first.
  CTaskTimerRec(const CDataTimerRec& record, CMgrRecTimer* manager, COutRecallOfTimer* recall);
  ~CTaskTimerRec() override;

  void Start() override;
  void Stop() override;
  // Logs the spans and moves the record on as the scheduler moved the job.
  void Missed(const std::vector<CTimerDate>& spans) override;

  // Frees the thread of the current run, if any.
  void ReleaseWaiter();
  const CDataTimerRec& GetRecord() const { return record_; }

 private:
  void RunOnUiThread(const std::shared_ptr<TimerWaiter>& waiter);
  void StopOnUiThread(const std::shared_ptr<TimerWaiter>& waiter);
  std::shared_ptr<TimerWaiter> CurrentWaiter();

  const CDataTimerRec record_;
  CMgrRecTimer* const manager_;
  COutRecallOfTimer* const recall_;
  std::mutex waiterLock_;
  std::shared_ptr<TimerWaiter> waiter_;
  std::unique_ptr<CMgrMainThreadTask> tasks_;
};
